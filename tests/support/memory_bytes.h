// Bytes held in memory as a byte source, with a bad sector on request: the source
// gives its first fail_after bytes, then every read fails.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "machine/byte_source.h"

namespace vinta::testing {

class MemoryBytes final : public machine::ByteSource {
 public:
  explicit MemoryBytes(std::string bytes, std::optional<std::size_t> fail_after = std::nullopt)
      : bytes_(std::move(bytes)), fail_after_(fail_after) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override;
  // How many reads were asked for.
  int reads() const { return reads_; }

 private:
  std::string bytes_;
  std::optional<std::size_t> fail_after_;
  std::size_t position_ = 0;
  int reads_ = 0;
};

}  // namespace vinta::testing
