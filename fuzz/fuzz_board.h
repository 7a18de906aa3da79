// A board directory of the fuzzer's own, as drive C:, holding one file whose
// bytes are the fuzzer's input.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace vinta::fuzzing {

class FuzzBoard {
 public:
  FuzzBoard() : files(clock, [this](const char* name) { return Lookup(name); }) {
    char pattern[] = "/tmp/vinta-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) __builtin_trap();
    directory_ = pattern;
  }
  ~FuzzBoard() {
    unlink((directory_ + "/INPUT").c_str());
    rmdir(directory_.c_str());
  }

  // Replaces the file with the input; its DOS name is C:\INPUT.
  void Write(const std::uint8_t* data, std::size_t size) {
    std::ofstream file(directory_ + "/INPUT", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  platform::RealClock clock;
  platform::FileSystem files;

 private:
  const char* Lookup(const char* name) const {
    return std::string(name) == "VINTA_DRIVE_C" ? directory_.c_str() : nullptr;
  }
  std::string directory_;
};

// Stops the fuzzer where an expectation fails.
inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace vinta::fuzzing
