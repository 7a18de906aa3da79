// What the door runs on: the clock, the files, the local screen and keyboard, the
// caller's line and the way to wait for input. Real or fake, as the program or a
// test assembles it.
#pragma once

#include <functional>
#include <string>

namespace vinta::platform {
class Clock;
class FileSystem;
class VideoMemory;
class Console;
class Keyboard;
class InputWait;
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
  // input and output, and waits for it: "" once it has run (whatever its result),
  // else why it could not be started.
  std::function<std::string(const std::string& command)> run_command;
  // Sounds the bell of the sysop's terminal (nothing when headless or unset).
  std::function<void()> bell = {};
  // Tells the sysop's list of nodes and his watchers where the session is (nothing
  // when unset); the first call publishes the node. port: the session's COM port,
  // 0 when it has no line; the status's line is filled in from it.
  std::function<void(platform::NodeStatus status, int port)> publish_status = {};
  // Tells the watchers how the session ended, and stops publishing it.
  std::function<void(const std::string& how)> publish_end = {};
};

}  // namespace vinta::session
