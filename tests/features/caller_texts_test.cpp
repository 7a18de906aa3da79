// The door's own sentences about connections, downloads and listings, with the
// widest values that reach them, as the caller's screen gets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/caller_notices.h"
#include "features/connect_texts.h"
#include "session/wrapped_text.h"

namespace vinta::features {
namespace {

// The record's full width of a name and of an address.
const std::string kName = "Longest Named Board";
const std::string kAddress = "bbs.longest-host-name.org:2323";
// A configuration's board name of its full 30 characters, a drop file's first name
// of 25, the caller's answers at their input's limits.
const std::string kBoardName = "The Longest Board Name Of Them";
const std::string kFirstName = "Bartholomewmaximiliannnnn";
const std::string kTyped = "longest typed x";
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

std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  for (char byte : line) columns += static_cast<unsigned char>(byte) >= ' ' ? 1 : 0;
  return columns;
}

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
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = session::WrapAtWords(c.text);
    for (const std::string& line : lines) EXPECT_LE(Columns(line), session::kTextWidth) << c.what << ": " << line;
    EXPECT_EQ(Joined(lines), c.text) << c.what << ": cut only where a blank stood";
  }
}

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
