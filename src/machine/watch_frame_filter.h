// What a watched door's frames may put on the sysop's terminal. A door draws its
// screen with the screen diff's few sequences alone, and a socket in a run directory
// may be served by a process of another user than the sysop (root watching the
// board user's doors): anything else, such as a clipboard write, a new title or a
// request the terminal answers as if typed, is dropped before it reaches him.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vinta::machine::watch {

// The longest control sequence a frame may hold (the screen diff's longest is 14
// bytes): a longer one is dropped as it comes, never held.
inline constexpr std::size_t kLongestSequence = 32;

// Passes the bytes of the frames of one connection, in order: printable ASCII,
// UTF-8 characters (none of the C1 range U+0080-U+009F), and the control sequences
// that the screen diff sends: the cursor's position (CSI row;column H), colours
// (CSI ... m with the codes 0, 5, 22, 25, 30-37, 40-47, 90-97), the clear
// (CSI 2 J) and the cursor shown or hidden (CSI ?25 h, CSI ?25 l). Every other
// control (C0, DEL, a C1 byte, an escape sequence or control string with all it
// holds) is dropped. A character or sequence split between frames is held until it
// is whole, so that it is judged whole and the terminal is never left inside one
// between frames.
class FrameFilter {
 public:
  // The bytes of the next frame that may reach the terminal.
  std::string Pass(std::string_view bytes);

 private:
  enum class State {
    kText,
    kCharacter,           // a UTF-8 character's continuation bytes to come
    kEscape,              // after ESC
    kEscapeIntermediate,  // after ESC and a byte of 0x20-0x2F (ESC ( B), dropped to its end
    kControlSequence,     // after ESC [, held
    kDroppedSequence,     // a control sequence too long to hold, dropped to its end
    kControlString,       // OSC, DCS, SOS, PM or APC, dropped to its end
  };

  void Take(std::uint8_t byte, std::string& out);
  void TakeText(std::uint8_t byte, std::string& out);
  void TakeContinuation(std::uint8_t byte, std::string& out);
  void TakeEscape(std::uint8_t byte, std::string& out);
  void TakeSequence(std::uint8_t byte, std::string& out);
  void TakeWithinDropped(std::uint8_t byte, std::string& out);
  void TakeWithinString(std::uint8_t byte, std::string& out);
  // Leaves what was held and takes the byte as text: it broke the sequence off.
  void BreakOff(std::uint8_t byte, std::string& out);

  State state_ = State::kText;
  std::string held_;  // the character or control sequence under way
  int needed_ = 0;    // its continuation bytes still to come
  char32_t character_ = 0;
};

}  // namespace vinta::machine::watch
