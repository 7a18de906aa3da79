// The sysop's local keyboard, as PC key codes.
#pragma once

namespace vinta::platform {

// One key as the PC BIOS reports it: kind 0 none, 1 a character, 2 an extended key.
struct PcKey {
  int kind = 0;  // 0 none, 1 character (code = byte), 2 extended (code = scan code)
  int code = 0;
  bool operator==(const PcKey&) const = default;
};

// The local keyboard. Poll never waits.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key, or kind 0 when none is complete yet.
  virtual PcKey Poll() = 0;
  // The descriptor to poll for key bytes, -1 when there is none.
  virtual int InputDescriptor() const = 0;
  // Milliseconds until a half-received sequence (a lone ESC so far) resolves, -1 if none.
  virtual int PendingMilliseconds() const = 0;
};

}  // namespace vinta::platform
