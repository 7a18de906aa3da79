// The sysop's terminal: it shows the local screen and is the local keyboard.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace vinta::platform {

// A UTF-8 ANSI terminal of at least 80x25, in raw mode while the door runs, that
// mirrors a VideoMemory in its top-left corner and turns its keys into PC keys.
// Without a terminal (headless) rendering does nothing and no key ever comes. If
// the terminal goes away mid-session the door carries on headless.
class LocalTerminal final : public Keyboard {
 public:
  // Choices beyond VINTA_LOCAL.
  struct Options {
    bool alternate_screen = true;  // draw on the terminal's alternate screen, so the shell's returns at the end
  };

  // Opens the terminal that the setting names: empty or none given (VINTA_LOCAL
  // unset) the controlling terminal, unless it is the caller's line; "none"
  // headless; otherwise a device path. caller_line is a descriptor of the caller's
  // line, -1 when there is none.
  LocalTerminal(std::optional<std::string> setting, int caller_line, Options options);
  LocalTerminal(std::optional<std::string> setting, int caller_line) : LocalTerminal(setting, caller_line, Options{}) {}
  // The setting: VINTA_LOCAL's value, none when it is unset.
  static std::optional<std::string> SettingFromEnvironment();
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
  void Render(const VideoMemory& video);
  // Something else (a program run meanwhile) may have written on the terminal: the
  // next Render draws the whole screen.
  void ForgetShown() { shown_.reset(); }
  // Sounds the terminal's bell.
  void Bell();
  // Puts the terminal back as it was found (modes, screen, cursor, colours) and lets
  // it go; the terminal is headless from then on. Idempotent, and uses only
  // async-signal-safe calls, so an exit path in a signal handler may call it.
  void Close() noexcept;

  PcKey Poll() override;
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
  // Feeds every byte waiting on the terminal to the decoder.
  void ReadKeys();
  // Lets go of a terminal that failed, without restoring it, and goes headless.
  void GoneAway(const char* what);
  // The same for a terminal that served and then failed: it has gone for good.
  void HungUp();
  // True when the window size changed since the last look.
  bool WindowSizeChanged();

  int descriptor_ = -1;
  Options options_;
  std::string problem_;
  struct SavedModes;
  std::unique_ptr<SavedModes> saved_modes_;  // the terminal's modes as found; none until read
  int window_rows_ = 0;
  int window_columns_ = 0;
  bool gone_ = false;  // the terminal failed or hung up mid-session
  std::optional<Frame> shown_;  // what the terminal shows once unsent_ is out; none when unknown
  std::string unsent_;          // bytes written but not yet taken by the terminal
  KeyDecoder decoder_;
};

}  // namespace vinta::platform
