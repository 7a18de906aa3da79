// The sysop's local keyboard, as PC key codes.
#pragma once

namespace vinta::machine {

// One key as the PC BIOS reports it: kind 0 none, 1 a character, 2 an extended key.
// What a key is: none, a character (its code is the byte), or an extended key (its
// code is the scan code).
enum class KeyKind { kNone = 0, kCharacter = 1, kExtended = 2 };

struct PcKey {
  KeyKind kind = KeyKind::kNone;
  int code = 0;
  bool operator==(const PcKey&) const = default;
};

// Scan codes of the extended keys the door and its field editor act on.
namespace scan {
inline constexpr int kF1 = 59;
inline constexpr int kF8 = 66;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlHome = 119;
}  // namespace scan

// The local keyboard. Poll never waits.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key, or kind 0 when none is complete yet.
  virtual PcKey Poll() = 0;
  // The descriptor to poll for key bytes, -1 when there is none.
  virtual int InputDescriptor() const = 0;
  // Milliseconds until Poll may give a key without new input on the descriptor: 0
  // when one is ready now, the wait for a half-received sequence (a lone ESC so
  // far), -1 when there is nothing to wait for.
  virtual int PendingMilliseconds() const = 0;
  // The keyboard went away for good (its terminal hung up): no key will come again.
  // A keyboard that never had a terminal has not gone away.
  virtual bool Gone() const = 0;
};

}  // namespace vinta::machine
