/*
 * Checks that TelnetFilter takes telnet commands out of a caller's bytes, brings line ends into
 * the chosen form and answers option requests. FeedPieces gives each case a fresh filter that has
 * already made its opening, because the right answer to a request depends on what the opening
 * offered and asked. Data and replies gather in two separate strings, and the tables check one or
 * the other. The data table is also run with each input cut in two, so state must carry over
 * between calls.
 */
#include "machine/telnet_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vinta::machine {
namespace {

using namespace telnet;

std::string Iac(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

// The SB prefix is cut to two bytes because the counted literal brings the option itself, "\x1f"
// for 31. The literal needs its length of 5 as it holds NULs: 0x0050 is 80 columns, 0x0018 is 24
// rows.
const std::string kNaws = Iac(kWill, 31) + Iac(kSb, 31).substr(0, 2) + std::string("\x1f\x00\x50\x00\x18", 5) +
                          std::string{static_cast<char>(kIac), static_cast<char>(kSe)};

struct Fed {
  std::string data;
  std::string replies;
};

// Feeds the pieces in order to a filter that has sent its opening.
Fed FeedPieces(const std::vector<std::string>& pieces,
               TelnetFilter::Newlines newlines = TelnetFilter::Newlines::kEnter) {
  TelnetFilter filter;
  // The opening's own bytes are dropped here, so replies holds only the answers to what is fed.
  filter.Opening();
  filter.SetNewlines(newlines);
  Fed fed;
  for (const std::string& piece : pieces)
    filter.Feed(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size(), fed.data, fed.replies);
  return fed;
}

// Echo is offered but not asked of the client. That is why a later DO ECHO passes without an
// answer while WILL ECHO is refused.
TEST(TelnetFilter, OpensWithEchoSuppressGoAheadAndBinary) {
  TelnetFilter filter;
  EXPECT_EQ(filter.Opening(), Iac(kWill, kEcho) + Iac(kWill, kSuppressGoAhead) + Iac(kWill, kBinary) +
                                  Iac(kDo, kSuppressGoAhead) + Iac(kDo, kBinary));
}

TEST(TelnetFilter, TakesCommandsOutOfTheDataAtAnySplit) {
  struct Case {
    const char* what;
    std::string input;
    std::string data;
  };
  // Some literals are broken in two so that an escape does not swallow the next character: "\0"
  // "2" would otherwise be read as one octal escape. In the subnegotiation with a 255 inside, the
  // first 5 bytes of kNaws reach just past IAC SB, so the doubled 255 is the first thing in the
  // content.
  const Case cases[] = {
      {"plain keys", "S\r", "S\r"},
      {"CR LF is one Enter", "1\r\n2\r\n", "1\r2\r"},
      {"CR NUL is one Enter", std::string("1\r\0" "2", 4), "1\r2"},
      {"a lone CR is Enter", "\r\r", "\r\r"},
      {"LF alone stays", "\n", "\n"},
      {"IAC IAC is 255", std::string("a").append(2, '\xff').append("b"), "a\xff" "b"},
      {"answers to the offers", Iac(kDo, kEcho) + "x" + Iac(kDo, kBinary) + Iac(kWill, kBinary), "x"},
      {"a subnegotiation, 255 inside", std::string("a").append(kNaws, 0, 5).append("\xff\xff").append(kNaws, 5).append("b"), "ab"},
      {"a window size", "D" + kNaws + "\r", "D\r"},
      {"commands without option", "a\xff\xf1" "b\xff\xf9" "c\xff\xf6", "abc"},
      {"a command between CR and LF is not there", std::string("\r").append(Iac(kWill, kSuppressGoAhead)).append("\n"), "\r"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FeedPieces({c.input}).data, c.data) << c.what;
    // Every split into two reads gives the same.
    for (std::size_t at = 1; at < c.input.size(); ++at)
      EXPECT_EQ(FeedPieces({c.input.substr(0, at), c.input.substr(at)}).data, c.data) << c.what << " split at " << at;
  }
}

TEST(TelnetFilter, RefusesWhatItDoesNotDoAndAnswersOnlyChanges) {
  struct Case {
    const char* what;
    std::string input;
    std::string replies;
  };
  // An answer is due only when a request changes something or must be refused. DONT ECHO right
  // after the opening turns the offer down silently, so the DO ECHO after it is a change and gets
  // WILL ECHO.
  const Case cases[] = {
      {"agreement to the offers needs no answer",
       Iac(kDo, kEcho) + Iac(kDo, kSuppressGoAhead) + Iac(kDo, kBinary) + Iac(kWill, kSuppressGoAhead) +
           Iac(kWill, kBinary),
       ""},
      {"the client's terminal type and window size are refused", Iac(kWill, 24) + Iac(kWill, 31),
       Iac(kDont, 24) + Iac(kDont, 31)},
      {"an option the door does not do", Iac(kDo, 5) + Iac(kDo, 39), Iac(kWont, 5) + Iac(kWont, 39)},
      {"a refusal of the door's question is final", Iac(kWont, kBinary) + Iac(kDont, kBinary), ""},
      {"switching an agreed option off is acknowledged", Iac(kDo, kEcho) + Iac(kDont, kEcho), Iac(kWont, kEcho)},
      {"asking again for what is on", Iac(kDo, kEcho) + Iac(kDo, kEcho), ""},
      {"an option switched off and asked for again", Iac(kDont, kEcho) + Iac(kDo, kEcho), Iac(kWill, kEcho)},
      {"a client offering echo", Iac(kWill, kEcho), Iac(kDont, kEcho)},
  };
  for (const Case& c : cases) EXPECT_EQ(FeedPieces({c.input}).replies, c.replies) << c.what;
}

TEST(TelnetFilter, AStreamKeepsItsLineEndsAndOnceBinaryItsCrNul) {
  // Seven bytes with the NUL counted. Without binary the NUL after CR is dropped and six come out;
  // after WILL BINARY, which accepts the opening's DO, all seven do.
  const std::string stream = std::string("a\r\nb\r\0c", 7);
  EXPECT_EQ(FeedPieces({stream}, TelnetFilter::Newlines::kStream).data, std::string("a\r\nb\rc"));
  EXPECT_EQ(FeedPieces({Iac(kWill, kBinary) + stream}, TelnetFilter::Newlines::kStream).data, stream);
}

}  // namespace
}  // namespace vinta::machine
