// Both of the door's telnet ends on the same streams, fed whole, a byte at a time
// and split in two at every point: a read may end anywhere in a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/telnet_client.h"
#include "machine/telnet_filter.h"

namespace vinta::machine {
namespace {

using namespace telnet;

// The braces make a string of exactly these three bytes, so an option of 0 is kept and does not
// end the string.
std::string Iac(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}
std::string Iac(std::uint8_t command) { return {static_cast<char>(kIac), static_cast<char>(command)}; }
// The content goes in as it stands. A case that wants a 255 inside must double it itself, and one
// that wants a stray command there can add it with Iac.
std::string Sb(std::uint8_t option, const std::string& content) { return Iac(kSb, option) + content + Iac(kSe); }

// The two caller's ends both run the filter and differ only in how it treats line ends; kBoard
// runs the client.
enum class End { kCallerAtPrompt, kCallersTransfer, kBoard };

struct Fed {
  std::string data;
  std::string replies;
};

// A fresh end of the kind, the filter after its opening, given the pieces in order.
Fed FeedPieces(End end, const std::vector<std::string>& pieces) {
  TelnetFilter filter;
  filter.Opening();
  filter.SetNewlines(end == End::kCallersTransfer ? TelnetFilter::Newlines::kStream : TelnetFilter::Newlines::kEnter);
  // The size comes back in the window size answer as two bytes each way, high byte first: 80 as
  // NUL and "P", 25 as NUL and "\x19".
  TelnetClient client(80, 25);
  Fed fed;
  // One and the same end takes all the pieces, so whatever it has half read when a piece stops
  // must last until the next Feed. The output of all calls gathers in fed.
  for (const std::string& piece : pieces) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(piece.data());
    if (end == End::kBoard) {
      client.Feed(bytes, piece.size(), fed.data, fed.replies);
    } else {
      filter.Feed(bytes, piece.size(), fed.data, fed.replies);
    }
  }
  return fed;
}

std::vector<std::string> ByteAtATime(const std::string& input) {
  std::vector<std::string> pieces;
  for (char byte : input) pieces.emplace_back(1, byte);
  return pieces;
}

TEST(TelnetEnds, GiveTheSameDataAndAnswersHoweverTheStreamIsSplit) {
  // Made by count, because a "\0" literal added to a string would add nothing.
  const std::string nul(1, '\0');
  struct Case {
    const char* what;
    End end;
    std::string input;
    std::string data;
    std::string replies;
  };
  // At a prompt CR LF and CR NUL each become one CR, while a CR before another key leaves both. A
  // transfer keeps CR LF, and keeps the NUL after CR only once binary is agreed, even if the
  // agreement arrives between the two. In the caller's negotiation the first DO ECHO accepts the
  // opening's offer and gets no answer; the later DONT ECHO changes what was on, so WONT ECHO
  // follows. The board's terminal type is sent only for a request of the one byte 1:
  // "\x01\xff\xff" arrives as two bytes and gets nothing.
  const Case cases[] = {
      {"line ends at a prompt", End::kCallerAtPrompt, "a\r\nb\r" + nul + "c\rd", "a\rb\rc\rd", ""},
      {"line ends of a transfer", End::kCallersTransfer, "a\r\nb\r" + nul + "c", "a\r\nb\rc", ""},
      {"binary agreed between CR and NUL", End::kCallersTransfer, "\r" + Iac(kWill, kBinary) + nul, "\r" + nul, ""},
      {"commands between CR and what follows it", End::kCallerAtPrompt,
       "\r" + Iac(kWill, kSuppressGoAhead) + "\n\r" + Iac(241) + nul + "e", "\r\re", ""},
      {"the caller's negotiation amid keys", End::kCallerAtPrompt,
       "x" + Iac(kDo, kEcho) + "y" + Iac(kDo, 5) + Iac(kWill, kTerminalType) + Iac(kDont, kEcho) + "z", "xyz",
       Iac(kWont, 5) + Iac(kDont, kTerminalType) + Iac(kWont, kEcho)},
      {"the caller's 255s and bare commands", End::kCallerAtPrompt,
       "\xff\xff"
       "a" +
           Iac(241) + Iac(249) + "b" + Iac(kSe) + "c\xff\xff",
       "\xff"
       "abc\xff",
       ""},
      {"the caller's subnegotiation with 255, SB and a stray command inside", End::kCallerAtPrompt,
       Sb(kWindowSize, "\xff\xff" + nul + Iac(1) + Iac(kSb)) + "d", "d", ""},
      {"the board's terminal type asked", End::kBoard, Iac(kDo, kTerminalType) + Sb(kTerminalType, "\x01") + "x", "x",
       Iac(kWill, kTerminalType) + Sb(kTerminalType, nul + "ANSI")},
      {"the board's request with its SEND behind an IAC", End::kBoard,
       Iac(kDo, kTerminalType) + Sb(kTerminalType, Iac(1)), "",
       Iac(kWill, kTerminalType) + Sb(kTerminalType, nul + "ANSI")},
      {"the board's subnegotiation of another length", End::kBoard,
       Iac(kDo, kTerminalType) + Sb(kTerminalType, "\x01\xff\xff") + "y", "y", Iac(kWill, kTerminalType)},
      {"the board's window size asked twice", End::kBoard, Iac(kDo, kWindowSize) + "w" + Iac(kDo, kWindowSize), "w",
       Iac(kWill, kWindowSize) + Sb(kWindowSize, nul + "P" + nul + "\x19")},
      {"the board's offers and requests", End::kBoard,
       Iac(kWill, kEcho) + Iac(kDo, kEcho) + Iac(kDo, kBinary) + Iac(kDo, 34) + Iac(kWill, 200), "",
       Iac(kDo, kEcho) + Iac(kWont, kEcho) + Iac(kWill, kBinary) + Iac(kWont, 34) + Iac(kDont, 200)},
      {"the board's 255s, line ends and bare commands", End::kBoard,
       "\xff\xff"
       "a" +
           Iac(249) + "\r\n\r" + nul + Iac(kSe) + "\xff\xff",
       "\xff"
       "a\r\n\r" +
           nul + "\xff",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Fed whole = FeedPieces(c.end, {c.input});
    EXPECT_EQ(whole.data, c.data);
    EXPECT_EQ(whole.replies, c.replies);
    // Here every command is cut at all its points in one run, where the splits below cut the
    // stream only once.
    const Fed bytes = FeedPieces(c.end, ByteAtATime(c.input));
    EXPECT_EQ(bytes.data, c.data) << "a byte at a time";
    EXPECT_EQ(bytes.replies, c.replies) << "a byte at a time";
    // Starting at 1 and stopping before the size keeps both pieces non-empty. Each split is held
    // against the table, so it is judged even if the whole feed went wrong.
    for (std::size_t at = 1; at < c.input.size(); ++at) {
      const Fed split = FeedPieces(c.end, {c.input.substr(0, at), c.input.substr(at)});
      EXPECT_EQ(split.data, c.data) << "split at " << at;
      EXPECT_EQ(split.replies, c.replies) << "split at " << at;
    }
  }
}

}  // namespace
}  // namespace vinta::machine
