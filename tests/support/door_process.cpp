#include "support/door_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/child_process.h"

namespace vinta::testing {

DoorProcess::DoorProcess(const std::string& binary, const std::vector<std::string>& args,
                         const std::string& directory, const std::vector<std::string>& environment,
                         const std::string& stdio_device) {
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ > 0) return;
  setsid();
  int io = open(stdio_device.empty() ? "/dev/null" : stdio_device.c_str(), O_RDWR | O_NOCTTY);
  dup2(io, 0);
  dup2(io, 1);
  if (chdir(directory.c_str()) != 0) _exit(126);
  for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

DoorProcess::~DoorProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

int DoorProcess::WaitExit(double timeout_seconds) {
  int code = WaitForChild(pid_, timeout_seconds);
  if (code != -1) reaped_ = true;
  return code;
}

}  // namespace vinta::testing
