// The sysop's terminal: it shows the local screen and is the local keyboard.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/key_decoder.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "platform/device_identity.h"

namespace vinta::platform {

// A UTF-8 ANSI terminal of 80 columns, in raw mode while the door runs, that mirrors
// a VideoMemory in its top-left corner and turns its keys into PC keys. A window of
// fewer than 25 rows shows the screen's bottom rows under a hint to enlarge it
// (FitToWindow); the size is looked at on every render.
// Without a terminal (headless) rendering does nothing and no key ever comes. If
// the terminal goes away mid-session the door carries on headless. The door draws
// on the terminal's own screen, not the alternate one: what it showed last stays
// there when it ends, as it stayed on the PC's screen.
class LocalTerminal final : public machine::Keyboard {
 public:
  // Opens the terminal that the setting names: empty or none given (VINTA_LOCAL
  // unset) the controlling terminal, unless it is the caller's line; "none"
  // headless; otherwise a device path. caller_line is a descriptor of the caller's
  // line, -1 when there is none.
  LocalTerminal(std::optional<std::string> setting, int caller_line);
  ~LocalTerminal() override;
  LocalTerminal(const LocalTerminal&) = delete;
  LocalTerminal& operator=(const LocalTerminal&) = delete;

  bool headless() const { return descriptor_ < 0; }
  // Why there is no terminal when one was named or has gone away; empty otherwise.
  const std::string& problem() const { return problem_; }

  // Brings the terminal up to date with the active page, sending only what changed;
  // called whenever the door is about to wait. Never waits for the terminal: what it
  // does not take now is kept and sent first next time, and the frames that come
  // meanwhile are dropped; once it is all out, the next call catches up in full.
  void Render(const machine::VideoMemory& video);
  // Something else (a program run meanwhile) may have written on the terminal: the
  // next Render draws the whole screen.
  void ForgetShown() { shown_.reset(); }
  // Sounds the terminal's bell.
  void Bell();
  // Lets the terminal go, writing nothing more to it, when it is one of the devices
  // of the caller's line: the caller never gets the sysop's screen or keys. The
  // door calls it before it opens the caller's line.
  void LetGoIfCallerLine(const std::vector<DeviceIdentity>& line_devices);
  // Puts the terminal back as it was found (modes, cursor, colours) and lets it go,
  // with the cursor on the row below the last one that shows anything, where the
  // shell carries on; the terminal is headless from then on. Idempotent, and uses
  // only async-signal-safe calls, so an exit path in a signal handler may call it.
  void Close() noexcept;
  // The end of the door: brings the terminal up to date with the active page and
  // Closes it, and unlike Render waits for a terminal that has no room: for as long
  // as it takes some of the rest within each grace_seconds. One that takes nothing
  // for that long is Closed with what it has.
  void Finish(const machine::VideoMemory& video, double grace_seconds);

  machine::PcKey Poll() override;
  int InputDescriptor() const override { return descriptor_; }
  int PendingMilliseconds() const override;
  bool Gone() const override { return gone_; }
  // The descriptor to wait on for room while output is kept back, -1 when none is.
  int UnsentDescriptor() const { return unsent_.empty() ? -1 : descriptor_; }

 private:
  // Takes the terminal at path unless it cannot serve; named: the sysop asked for it,
  // so a refusal is a problem worth reporting.
  void Open(const std::string& path, bool named, int caller_line);
  // Saves the terminal's modes and sets raw ones.
  void EnterRawMode();
  // Writes what the terminal takes now after what was kept back, and keeps the
  // rest. True when nothing is left.
  bool Send(const std::string& bytes);
  // Writes what was kept back as the terminal takes it, waiting for room; gives up
  // when it takes nothing for grace_seconds. True when it has taken it all.
  bool SendUnsent(double grace_seconds);
  // Puts the modes back as they were found and closes the terminal, writing nothing.
  void Release() noexcept;
  // Feeds every byte waiting on the terminal to the decoder.
  void ReadKeys();
  // Lets go of a terminal that failed, without restoring it, and goes headless.
  void GoneAway(const char* what);
  // The same for a terminal that served and then failed: it has gone for good.
  void HungUp();
  // True when the window size changed since the last look.
  bool WindowSizeChanged();
  // The terminal is one of these devices.
  bool IsOneOf(const std::vector<DeviceIdentity>& devices) const;

  int descriptor_ = -1;
  std::string path_;    // the name it was opened by
  bool named_ = false;  // VINTA_LOCAL named it, so a refusal is worth reporting
  std::string problem_;
  struct SavedModes;
  std::unique_ptr<SavedModes> saved_modes_;  // the terminal's modes as found; none until read
  int window_rows_ = 0;
  int window_columns_ = 0;
  bool gone_ = false;                    // the terminal failed or hung up mid-session
  std::optional<machine::Frame> shown_;  // what the terminal shows once unsent_ is out; none when unknown
  std::string unsent_;                   // bytes written but not yet taken by the terminal
  // The row below the last one that shows anything; past the screen when unknown.
  int row_below_shown_ = machine::Frame::kRows + 1;
  machine::KeyDecoder decoder_;
};

}  // namespace vinta::platform
