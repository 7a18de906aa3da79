// The caller's end of a door's line (a pty's or a socket's) for the benchmarks
// that play the caller: reads in large pieces and looks for a marker only in what
// is new, so that taking in megabytes of listing costs the caller little.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vinta::bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

class CallerEnd {
 public:
  // fd stays its owner's.
  explicit CallerEnd(int fd) : fd_(fd) {}

  // Types an answer and Enter; exits the benchmark when the line takes it not.
  void Type(const std::string& answer) {
    const std::string line = answer + "\r";
    if (write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      std::perror("caller's answer");
      std::exit(1);
    }
  }

  // From here on, what comes is kept until StopRecording hands it over.
  void StartRecording() {
    recording_ = true;
    recorded_.clear();
  }
  std::string StopRecording() {
    recording_ = false;
    return std::move(recorded_);
  }

  // Reads until marker has come; exits the benchmark when it does not in 60 s.
  void AwaitMarker(const std::string& marker) {
    const Clock::time_point start = Clock::now();
    std::size_t at;
    while ((at = tail_.find(marker)) == std::string::npos) {
      pollfd ready{fd_, POLLIN, 0};
      char buffer[1 << 16];
      ssize_t got = 0;
      if (poll(&ready, 1, 1000) > 0) got = read(fd_, buffer, sizeof buffer);
      if (got < 0 || SecondsSince(start) > 60) {
        std::fprintf(stderr, "the door's \"%s\" never came after: %s\n", marker.c_str(), tail_.c_str());
        std::exit(1);
      }
      tail_.append(buffer, static_cast<std::size_t>(got));
      if (recording_) recorded_.append(buffer, static_cast<std::size_t>(got));
      if (tail_.size() > kKept) tail_.erase(0, tail_.size() - kKept);
    }
    tail_.erase(0, at + marker.size());
  }

 private:
  static constexpr std::size_t kKept = 1 << 17;
  int fd_;
  std::string tail_;
  bool recording_ = false;
  std::string recorded_;
};

}  // namespace vinta::bench
