#include "support/door_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/child_process.h"

namespace vinta::testing {

namespace {

// The environment of this process with the additions ("NAME=value") in force.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& additions) {
  std::vector<std::string> settings;
  for (char** setting = environ; *setting != nullptr; ++setting) {
    std::string text = *setting;
    bool replaced = false;
    for (const std::string& addition : additions)
      replaced = replaced || text.compare(0, addition.find('=') + 1, addition, 0, addition.find('=') + 1) == 0;
    if (!replaced) settings.push_back(text);
  }
  settings.insert(settings.end(), additions.begin(), additions.end());
  return settings;
}

// Doors of tests that run at once must not meet in the run directory where nodes
// are published: unless a test names one, each door gets its own.
std::vector<std::string> WithOwnRunDirectory(std::vector<std::string> environment, const std::string& directory) {
  for (const std::string& setting : environment) {
    if (setting.rfind("VINTA_RUN_DIR=", 0) == 0) return environment;
  }
  environment.push_back("VINTA_RUN_DIR=" + directory + "/.run");
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

DoorProcess::DoorProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& directory,
                         const std::vector<std::string>& environment, const std::string& stdio_device)
    : DoorProcess(binary, args, directory, environment, Streams{.stdio_device = stdio_device}) {}

DoorProcess::DoorProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& directory,
                         const std::vector<std::string>& environment, const Streams& streams) {
  // Everything the child needs is made before the fork: tests start doors from
  // several threads, and a child of a threaded process may only make calls that
  // are safe after fork (no allocation) until it has exec'd.
  std::vector<std::string> arguments = {binary};
  arguments.insert(arguments.end(), args.begin(), args.end());
  std::vector<std::string> settings = EnvironmentWith(WithOwnRunDirectory(environment, directory));
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(settings);
  const std::string io_device = streams.stdio_device.empty() ? "/dev/null" : streams.stdio_device;
  const std::string out_device = streams.output_device.empty() ? io_device : streams.output_device;
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ > 0) return;
  if (streams.in_child) streams.in_child();
  setsid();
  // The first terminal a session leader opens without O_NOCTTY becomes its controlling terminal.
  // Opened close-on-exec: the door gets the streams and nothing else of ours.
  int io = streams.stdio_descriptor >= 0
               ? streams.stdio_descriptor
               : open(io_device.c_str(), O_CLOEXEC | (streams.controlling_terminal ? O_RDWR : O_RDWR | O_NOCTTY));
  dup2(io, 0);
  dup2(out_device == io_device ? io : open(out_device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC), 1);
  if (streams.stderr_on_stdio)
    dup2(io, 2);
  else if (!streams.stderr_file.empty())
    dup2(open(streams.stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 2);
  if (streams.user >= 0 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(streams.group)) != 0 ||
                            setuid(static_cast<uid_t>(streams.user)) != 0))
    _exit(125);
  if (chdir(directory.c_str()) != 0) _exit(126);
  execve(binary.c_str(), argv.data(), envp.data());
  _exit(127);
}

DoorProcess::~DoorProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

int DoorProcess::WaitExit(double timeout_seconds) {
  if (reaped_) return exit_code_;
  exit_code_ = WaitForChild(pid_, timeout_seconds);
  reaped_ = exit_code_ != -1;
  return exit_code_;
}

bool DoorProcess::Ended() { return WaitExit(0) != -1; }

bool DoorProcess::Asleep() const {
  if (reaped_) return false;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::stringstream text;
  text << stat.rdbuf();
  // "pid (name) state ...": the name may hold blanks and parentheses of its own.
  const std::string line = text.str();
  const std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && line.compare(name_end, 4, ") S ") == 0;
}

}  // namespace vinta::testing
