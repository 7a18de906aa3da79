/*
 * Feeds a telnet client bytes as a board would send them and checks the two outputs, screen data
 * and replies to negotiation, then checks how typed keys are escaped on the way out. The client
 * remembers both agreed options and half-read commands between feeds. Most cases therefore start
 * with a fresh client, and the tables are run whole and again in pieces, where the result must be
 * the same.
 */
#include "machine/telnet_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/telnet_option.h"

namespace vinta::machine {
namespace {

using namespace telnet;

std::string Iac(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}
// The content goes in unchanged, so a 255 inside it must already be doubled by whoever calls this.
std::string Sb(std::uint8_t option, const std::string& content) {
  return Iac(kSb, option) + content + std::string{static_cast<char>(kIac), static_cast<char>(kSe)};
}

struct Fed {
  std::string data;
  std::string replies;
};

// One Fed collects the output of all pieces, which lets a split run be compared directly with a
// whole one. The client keeps its state afterwards, so a later call carries on the same
// conversation.
Fed FeedPieces(TelnetClient& client, const std::vector<std::string>& pieces) {
  Fed fed;
  for (const std::string& piece : pieces)
    client.Feed(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size(), fed.data, fed.replies);
  return fed;
}

// A new client each time, so nothing agreed in one case can silence or change the reply in the
// next.
Fed FeedOnce(const std::string& bytes, int columns = 80, int rows = 25) {
  TelnetClient client(columns, rows);
  return FeedPieces(client, {bytes});
}

TEST(TelnetClient, AnswersTheBoardsNegotiation) {
  const std::string ansi = Sb(kTerminalType, std::string(1, '\0') + "ANSI");
  // Width and height are two bytes each, high byte first: 0x50 is 80 and 0x19 is 25. The explicit
  // length 4 is needed because the text starts with a zero byte.
  const std::string size_80x25 = Sb(kWindowSize, std::string("\0\x50\0\x19", 4));
  struct Case {
    const char* what;
    std::string input;
    std::string replies;
  };
  // Replies depend on what was agreed before: a type request is answered only after DO, and a DO
  // or DONT that changes nothing gets no answer, which keeps two sides from acknowledging each
  // other forever.
  const Case cases[] = {
      {"terminal type agreed", Iac(kDo, kTerminalType), Iac(kWill, kTerminalType)},
      {"terminal type asked", Iac(kDo, kTerminalType) + Sb(kTerminalType, "\x01"), Iac(kWill, kTerminalType) + ansi},
      {"terminal type asked before agreement gets nothing", Sb(kTerminalType, "\x01"), ""},
      {"window size told on agreement", Iac(kDo, kWindowSize), Iac(kWill, kWindowSize) + size_80x25},
      {"binary both ways", Iac(kDo, kBinary) + Iac(kWill, kBinary), Iac(kWill, kBinary) + Iac(kDo, kBinary)},
      {"suppress go-ahead both ways", Iac(kWill, kSuppressGoAhead) + Iac(kDo, kSuppressGoAhead),
       Iac(kDo, kSuppressGoAhead) + Iac(kWill, kSuppressGoAhead)},
      {"the board's echo", Iac(kWill, kEcho), Iac(kDo, kEcho)},
      {"the door does not echo", Iac(kDo, kEcho), Iac(kWont, kEcho)},
      {"linemode refused", Iac(kDo, 34), Iac(kWont, 34)},
      {"an unknown offer refused", Iac(kWill, 200), Iac(kDont, 200)},
      {"a repeat is not answered", Iac(kDo, kBinary) + Iac(kDo, kBinary), Iac(kWill, kBinary)},
      {"DONT after agreement is acknowledged", Iac(kDo, kBinary) + Iac(kDont, kBinary),
       Iac(kWill, kBinary) + Iac(kWont, kBinary)},
      {"DONT of what is off needs no answer", Iac(kDont, 200), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FeedOnce(c.input).replies, c.replies) << c.what;
    // A second client is needed, since the first run's agreements would turn the same requests
    // into unanswered repeats.
    TelnetClient split(80, 25);
    std::vector<std::string> bytes;
    for (char byte : c.input) bytes.emplace_back(1, byte);
    EXPECT_EQ(FeedPieces(split, bytes).replies, c.replies) << c.what << " a byte at a time";
  }
}

TEST(TelnetClient, TellsTheCallersWindowWith255Doubled) {
  // A width of 255 is the bytes 0 and 255, and the 255 is doubled so that it isn't read as a
  // command; 50 rows follow as 0 and 0x32, five bytes in all.
  EXPECT_EQ(FeedOnce(Iac(kDo, kWindowSize), 255, 50).replies,
            Iac(kWill, kWindowSize) + Sb(kWindowSize, std::string("\0\xff\xff\0\x32", 5)));
}

TEST(TelnetClient, TakesCommandsOutOfTheData) {
  struct Case {
    const char* what;
    std::string input;
    std::string data;
  };
  // Literals are broken after some escapes because a hex escape takes every hex digit that
  // follows: \xff with a b right behind it would be read as one number.
  const Case cases[] = {
      {"plain screen bytes", "\x1b[2JHello\r\n", "\x1b[2JHello\r\n"},
      {"IAC IAC is 255",
       "a\xff\xff"
       "b",
       "a\xff"
       "b"},
      {"every byte but IAC passes", std::string("\0\x18\x7f\xfe\xfd", 5), std::string("\0\x18\x7f\xfe\xfd", 5)},
      {"go-ahead and NOP vanish",
       "a\xff\xf9"
       "b\xff\xf1"
       "c",
       "abc"},
      {"a subnegotiation vanishes, 255 inside", std::string("a").append(Sb(kTerminalType, "\xff\xff\x01")).append("b"),
       "ab"},
      {"negotiation between data", std::string("x").append(Iac(kWill, kEcho)).append("y"), "xy"},
      {"doubled 255s first, last and side by side",
       "\xff\xff"
       "a\xff\xff\xff\xff"
       "b\xff\xff",
       "\xff"
       "a\xff\xff"
       "b\xff"},
      {"a command right after a doubled 255", std::string("\xff\xff").append(Iac(kWill, kEcho)).append("c"),
       "\xff"
       "c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FeedOnce(c.input).data, c.data) << c.what;
    // Both pieces are non-empty at each cut, and some cuts fall between the two bytes of a doubled
    // 255, so the client must remember a trailing IAC until the next feed.
    for (std::size_t at = 1; at < c.input.size(); ++at) {
      TelnetClient client(80, 25);
      EXPECT_EQ(FeedPieces(client, {c.input.substr(0, at), c.input.substr(at)}).data, c.data)
          << c.what << " split at " << at;
    }
  }
}

TEST(TelnetClient, DropsAMegabyteSubnegotiationAndGoesOn) {
  TelnetClient client(80, 25);
  Fed fed = FeedPieces(client, {Iac(kDo, kTerminalType), Iac(kSb, kTerminalType)});
  const std::string chunk(64 * 1024, '\x01');
  // Sixteen chunks of 64 KiB make one megabyte inside a subnegotiation still open from the feed
  // before. The filler is the same byte as a real type request, so a client that judged by the
  // first byte alone would answer it.
  for (int i = 0; i < 16; ++i) FeedPieces(client, {chunk});
  Fed after = FeedPieces(client, {std::string{static_cast<char>(kIac), static_cast<char>(kSe)} + "next"});
  EXPECT_EQ(after.data, "next");
  // Too long to be a request: no terminal type is sent for it.
  EXPECT_EQ(after.replies, "");
  // The next well-formed request is answered again.
  EXPECT_EQ(FeedPieces(client, {Sb(kTerminalType, "\x01")}).replies, Sb(kTerminalType, std::string(1, '\0') + "ANSI"));
}

TEST(TelnetClient, EscapesTheCallersKeys) {
  TelnetClient text(80, 25);
  std::string out;
  // Without binary mode a lone CR is followed by a NUL, while CR LF passes as it is; the 255 is
  // doubled. The six bytes typed therefore become eight.
  text.AppendKeys(out,
                  "a\xff\r"
                  "b\r\n");
  EXPECT_EQ(out, std::string("a\xff\xff\r\0b\r\n", 8));
  TelnetClient binary(80, 25);
  // DO binary covers the direction from client to board, the one keys travel in. CR then goes out
  // bare, but 255 is still doubled, because IAC keeps its meaning in binary mode.
  FeedPieces(binary, {Iac(kDo, kBinary)});
  out.clear();
  binary.AppendKeys(out, "\r\xff");
  EXPECT_EQ(out, "\r\xff\xff");
}

}  // namespace
}  // namespace vinta::machine
