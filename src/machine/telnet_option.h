// The telnet codes (RFC 854 and 855) and the options the door's two telnet ends
// negotiate: toward its caller the door is a server, toward a listed board a client,
// and one table says what each end accepts of each option.
#pragma once

#include <cstdint>

namespace vinta::machine {

namespace telnet {
constexpr std::uint8_t kIac = 255;
constexpr std::uint8_t kDont = 254;
constexpr std::uint8_t kDo = 253;
constexpr std::uint8_t kWont = 252;
constexpr std::uint8_t kWill = 251;
constexpr std::uint8_t kSb = 250;
constexpr std::uint8_t kSe = 240;

constexpr std::uint8_t kBinary = 0;
constexpr std::uint8_t kEcho = 1;
constexpr std::uint8_t kSuppressGoAhead = 3;
constexpr std::uint8_t kTerminalType = 24;
constexpr std::uint8_t kWindowSize = 31;

// A terminal-type subnegotiation's first byte.
constexpr std::uint8_t kIs = 0;
constexpr std::uint8_t kSend = 1;
}  // namespace telnet

// Whom the door speaks telnet with.
enum class TelnetPeer : std::uint8_t { kCaller, kBoard };

// Which sides of one option an end agrees to have on.
struct OptionSides {
  bool ours = false;    // the door does it (WILL)
  bool theirs = false;  // the other end may do it (DO)
};

struct TelnetOptionRow {
  std::uint8_t option;
  // The caller's terminal shows nothing itself and sends each key as it is typed:
  // the door echoes.
  OptionSides with_caller;
  // The board's echo is what the caller sees of his keys; the door tells the board
  // what the caller's terminal is and how large.
  OptionSides with_board;
};

// Every option either end agrees to, in the order the door offers them to its
// caller; any other option is refused by both.
inline constexpr TelnetOptionRow kTelnetOptions[] = {
    {telnet::kEcho, {.ours = true, .theirs = false}, {.ours = false, .theirs = true}},
    {telnet::kSuppressGoAhead, {.ours = true, .theirs = true}, {.ours = true, .theirs = true}},
    {telnet::kBinary, {.ours = true, .theirs = true}, {.ours = true, .theirs = true}},
    {telnet::kTerminalType, {}, {.ours = true, .theirs = false}},
    {telnet::kWindowSize, {}, {.ours = true, .theirs = false}},
};

// What the end toward peer accepts of option: neither side for one not in the table.
OptionSides AcceptedSides(TelnetPeer peer, std::uint8_t option);

}  // namespace vinta::machine
