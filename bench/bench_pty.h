// A pseudo-terminal for the benchmarks, with a thread on the caller's end that reads
// everything the door sends.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace vinta::bench {

class DrainedPty {
 public:
  DrainedPty() {
    caller_fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (caller_fd_ < 0 || grantpt(caller_fd_) != 0 || unlockpt(caller_fd_) != 0) {
      std::perror("posix_openpt");
      std::exit(1);
    }
    device_ = ptsname(caller_fd_);
    termios raw{};
    tcgetattr(caller_fd_, &raw);
    cfmakeraw(&raw);
    tcsetattr(caller_fd_, TCSANOW, &raw);
    reader_ = std::thread([this] {
      char buffer[65536];
      ssize_t got;
      while ((got = read(caller_fd_, buffer, sizeof buffer)) > 0) received_ += got;
    });
  }
  // The door's side must be closed first: that is what ends the reader's read().
  ~DrainedPty() {
    reader_.join();
    close(caller_fd_);
  }
  const std::string& device() const { return device_; }
  long long received() const { return received_; }
  // Waits until the caller has read this many bytes in all.
  void AwaitReceived(long long total) const {
    while (received_ < total) std::this_thread::yield();
  }

 private:
  int caller_fd_ = -1;
  std::string device_;
  std::atomic<long long> received_{0};
  std::thread reader_;
};

// Write system calls made by this process so far (the kernel's own count), -1 when unknown.
inline long long WriteSystemCalls() {
  FILE* io = std::fopen("/proc/self/io", "r");
  if (io == nullptr) return -1;
  char name[64];
  long long value = -1;
  long long result = -1;
  while (std::fscanf(io, "%63s %lld", name, &value) == 2) {
    if (std::string(name) == "syscw:") result = value;
  }
  std::fclose(io);
  return result;
}

}  // namespace vinta::bench
