// What the door runs on: the clock, the files, the local screen and keyboard, the
// caller's line, the way to wait for input and the signals that end a session. Real or fake, as the program or a
// test assembles it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/connect_setting.h"
#include "platform/host_lookup.h"
#include "platform/shell_command.h"
#include "session/site.h"

namespace vinta::machine {
class VideoMemory;
class Console;
class Keyboard;
}  // namespace vinta::machine
namespace vinta::platform {
class Clock;
class FileSystem;
class InputWait;
class SignalFlags;
class CallerLines;
struct NodeStatus;
}  // namespace vinta::platform
namespace vinta::sys {
class FileHelpers;
}
namespace vinta::serial {
class SerialPort;
}

namespace vinta::session {

// A part of the equipment that does not serve: what the door cannot do, the system's
// reason, and the step its failure line names.
struct EquipmentTrouble {
  std::string what;
  std::string why;
  Site site = Site::kSignalWatch;
};

struct Equipment {
  platform::Clock& clock;
  platform::FileSystem& files;
  sys::FileHelpers& file_helpers;
  machine::VideoMemory& video;
  machine::Console& console;
  machine::Keyboard& keyboard;
  serial::SerialPort& port;
  platform::InputWait& input_wait;
  // SIGHUP and SIGTERM, as the port and the session answer them (platform::EndingBySignal).
  const platform::SignalFlags& signals;
  // Mirrors the video memory on the sysop's terminal (nothing when headless).
  std::function<void()> show_local;
  // Runs a command line through the shell with the caller's line as its standard
  // input and output, and waits for it to end or to be cut short by a signal or
  // the caller's hang-up.
  std::function<platform::CommandOutcome(const std::string& command)> run_command;
  // Gives the sysop one line of explanation outside the local screen (standard
  // error); nothing when unset.
  std::function<void(const std::string& line)> tell_sysop = {};
  // Which line the caller is on, for the line's own rules (none: the port's device).
  platform::CallerLines* lines = nullptr;
  // Tells the sysop's list of nodes and his watchers where the session is (nothing
  // when unset); the first call publishes the node. port: the session's COM port,
  // 0 when it has no line; the status's line is filled in from it.
  std::function<void(platform::NodeStatus status, int port)> publish_status = {};
  // Tells the watchers how the session ended, and stops publishing it.
  std::function<void(const std::string& how)> publish_end = {};
  // Called when a session ends before it has started (its line opened, its time
  // fixed): it could not serve the caller, and has told the sysop why. Nothing
  // when unset.
  std::function<void()> start_failed = {};
  // What the equipment could not do for the door, found before any session: each
  // session tells the sysop and logs it as it starts.
  std::vector<EquipmentTrouble> troubles = {};
  // Whether the callers of internet lists may be connected to their boards (VINTA_CONNECT).
  platform::ConnectReach connect_reach = platform::ConnectReach::kOff;
  // How the names of those boards are looked up: the system's resolver, or a test's.
  platform::HostLookup host_lookup = platform::SystemLookup;
};

}  // namespace vinta::session
