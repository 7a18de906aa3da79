// The door's own sentences about connections, downloads and listings, with the
// widest values that reach them, as the caller's screen gets them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "features/caller_notices.h"
#include "features/card_texts.h"
#include "features/connect_texts.h"
#include "session/wrapped_text.h"

namespace vinta::features {
namespace {

// The record's full width of a name and of an address.
const std::string kName = "Longest Named Board";
// The name has 19 characters and the address 30, port included; shortening either would leave the
// longest sentences untested.
const std::string kAddress = "bbs.longest-host-name.org:2323";
// A configuration's board name of its full 30 characters, a drop file's first name
// of 25, the caller's answers at their input's limits.
const std::string kBoardName = "The Longest Board Name Of Them";
const std::string kFirstName = "Bartholomewmaximiliannnnn";
const std::string kTyped = "longest typed x";
// Built from words with blanks between them so that it can be wrapped. "answered " has 9
// characters, so the loop stops after 17 rounds at 153, and "last" brings the answer to 157 with
// no blank at its end.
const std::string kAnswer = [] {
  std::string answer;
  while (answer.size() < 150) answer += "answered ";
  return answer + "last";
}();
const std::string kProblem =
    "the name bbs.longest-host-name.org could not be looked up: Temporary failure in name "
    "resolution";
// A catalog's file name item is not held to DOS's 8.3.
const std::string kLongestListName = "INTERNET-BOARDS-OF-THE-WHOLE-WORLD-AS-PUBLISHED.LST";
const std::string kReason = "Invalid or incomplete multibyte or wide character";

// Counts a byte as one column unless it is a control character, so "\nab" is 2 columns wide. The
// cast matters where char is signed: a byte from 0x80 up would be negative there and be left out.
// Text in an encoding of several bytes to a character would come out too wide.
std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  for (char byte : line) columns += static_cast<unsigned char>(byte) >= ' ' ? 1 : 0;
  return columns;
}

// Puts back one blank for each line break, so {"a", "b"} gives "a b". Empty lines at the start
// leave no trace, since nothing is put before the first text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(CallerTexts, EveryLineFitsTheScreenAndNoWordIsCut) {
  struct Case {
    const char* what;
    std::string text;
  };
  // A new sentence for the caller belongs in this table, filled with the widest constants above.
  // Where a flag changes the wording, as in BackHereText, each of its values needs a row.
  const Case cases[] = {
      {"no board holds the text", NoBoardHoldsText(kTyped)},
      {"too many boards hold it", TooManyBoardsText(kTyped)},
      {"no board of that number", NoSuchBoardText(kAnswer)},
      {"no address", NoAddressText(kName, kAddress)},
      {"no connection", NoConnectionText(kName, kProblem)},
      {"connecting", ConnectingText(kName, kAddress)},
      {"how to come back", ComeBackKeysText()},
      {"the last minute", OneMinuteLeftText(kBoardName)},
      {"keys that go nowhere", KeysGoNowhereText()},
      {"back after the board closed", BackHereText(kName, true)},
      {"back by the caller's escape", BackHereText(kName, false)},
      {"an incomplete transfer", TransferIncompleteText(kFirstName, "NOWHERE1.LST")},
      {"a listing not saved", ListingNotSavedText(kFirstName)},
      {"an address not checked", AddressUncheckedText(kReason)},
      {"an address listed already", AlreadyListedText(kName, kLongestListName)},
      {"the card's question", CardQuestion(true)},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = session::WrapAtWords(c.text);
    for (const std::string& line : lines) EXPECT_LE(Columns(line), session::kTextWidth) << c.what << ": " << line;
    // The joined lines equal the text only if each break replaced exactly one blank. A word cut in
    // two would come back with a blank inside it and fail here, even though both halves fit the
    // screen.
    EXPECT_EQ(Joined(lines), c.text) << c.what << ": cut only where a blank stood";
  }
}

// The words of a text, whatever the blanks between them.
std::vector<std::string> Words(const std::string& text) {
  // Extraction with >> splits at line breaks as well as blanks and yields no empty words, so two
  // texts compare equal when they differ only in their spacing.
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// A board's card with the widest values a list gives: names, addresses and a
// comment longer than a line, each line of it cut at words.
TEST(CallerTexts, EveryLineOfABoardsCardFitsTheScreen) {
  lists::BoardDetails details;
  details.name = kAnswer;
  details.telnet = "bbs.a-rather-long-domain-name-for-a-board.example.org:65535";
  details.ssh = "[2001:db8:0:0:0:0:0:1]:65535";
  details.web = "https://www.a-rather-long-domain-name-for-a-board.example.org/bbs/index.html";
  details.location = kAnswer;
  details.software = kAnswer;
  details.sysop = kAnswer;
  details.comment = kAnswer + kAnswer;
  details.listed = "2027-01-04";
  details.tries = 123456;
  details.answers = 123455;
  details.answered = "2027-01-03";
  details.silent_since = "2027-01-04";
  // The record is 79 characters wide and ends in '-', the mark that the status test below uses for
  // a board that did not answer.
  std::string record(79, 'r');
  record.back() = '-';
  // The second round has no details at all, so the card must also fit when it is made from the
  // record and the sentence about unreadable details.
  const lists::BoardDetails* const cards[] = {&details, nullptr};
  for (const lists::BoardDetails* shown : cards) {
    for (const std::string& text : CardLines(record, shown, "The details of this list's boards cannot be read.")) {
      const std::vector<std::string> lines = session::WrapAtWords(text);
      for (const std::string& line : lines) EXPECT_LE(Columns(line), session::kTextWidth) << line;
      // Words are compared here instead of the joined text, so a run of several blanks may shrink
      // at a break. A cut inside a word still fails, because it makes two words of one.
      EXPECT_EQ(Words(Joined(lines)), Words(text)) << "cut only where blanks stood";
    }
  }
}

// The mark is decided first, and the details only add dates and counts to it. A blank mark
// therefore gives "not tried yet" even with the details of a silent board, and a null pointer
// gives the short wording.
TEST(CardTexts, TheStatusInWords) {
  lists::BoardDetails never;
  never.tries = 2;
  never.silent_since = "2026-12-20";
  lists::BoardDetails seen;
  seen.tries = 5;
  seen.answers = 3;
  seen.answered = "2026-11-02";
  // Copied once seen is filled, so the silent board keeps its 3 of 5 answers and its last date and
  // differs only in having silent_since.
  lists::BoardDetails silent = seen;
  silent.silent_since = "2026-12-20";
  struct Case {
    char mark;
    const lists::BoardDetails* details;
    std::string text;
  } cases[] = {
      {'+', &seen, "answered on 2026-11-02; 3 of 5 tries answered"},
      {'+', nullptr, "answered when last tried"},
      {'-', &silent, "no answer since 2026-12-20 (last answered 2026-11-02); 3 of 5 tries answered"},
      {'-', &never, "no answer since 2026-12-20; 0 of 2 tries answered"},
      // Details from before the silence was kept.
      {'-', &seen, "no answer when last tried (last answered 2026-11-02); 3 of 5 tries answered"},
      {'-', nullptr, "no answer when last tried"},
      {' ', &silent, "not tried yet"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProbeStatusText(c.mark, c.details), c.text);
}

// A header of T's and a record of r's make the first column of each easy to find. Both lines have
// a prefix of 5 characters, the title's "  #  " and the match's " 99  ", and must end at the same
// width. The header's leading line break may not reach the title, or everything would shift by
// one.
TEST(CallerTexts, TheMatchesTitlesStandOverTheirColumns) {
  const std::string header(79, 'T');
  const std::string record(79, 'r');
  const std::string title = MatchesTitle("\n" + header);
  const std::string match = MatchLine(99, record);
  EXPECT_LE(title.size(), session::kTextWidth);
  EXPECT_EQ(title.substr(0, 5), "  #  ") << "on the titles' line";
  EXPECT_EQ(title.find('T'), match.find('r')) << "each title over its column";
  EXPECT_EQ(title.size(), match.size()) << "cut where the matches are";
  EXPECT_EQ(match.substr(0, 5), " 99  ");
}

}  // namespace
}  // namespace vinta::features
