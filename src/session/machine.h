// What the door runs on: the clock, the files, the local screen and keyboard, the
// caller's line and the way to wait for input. Real or fake, as the program or a
// test assembles it.
#pragma once

#include <functional>
#include <string>

#include "platform/shell_command.h"

namespace vinta::platform {
class Clock;
class FileSystem;
class VideoMemory;
class Console;
class Keyboard;
class InputWait;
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

struct Machine {
  platform::Clock& clock;
  platform::FileSystem& files;
  sys::FileHelpers& file_helpers;
  platform::VideoMemory& video;
  platform::Console& console;
  platform::Keyboard& keyboard;
  serial::SerialPort& port;
  platform::InputWait& input_wait;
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
  // Why hang-ups and requests to end cannot be noticed while the door waits (the
  // system's reason, the signal pipe could not be made); empty when they can.
  std::string signal_trouble = {};
};

}  // namespace vinta::session
