/*
 * Serves a string piece by piece from a moving position, which never passes the end or the failure
 * point.
 */
#include "support/memory_bytes.h"

#include <algorithm>
#include <cstring>

namespace vinta::testing {

std::optional<std::size_t> MemoryBytes::Read(std::uint8_t* buffer, std::size_t count) {
  ++reads_;
  std::size_t end = bytes_.size();
  if (fail_after_) {
    // With 25 bytes and fail_after 10, reads of 8 give 8, 2, then nullopt. Without a failure
    // point, reads past the end give 0.
    if (position_ >= *fail_after_) return std::nullopt;
    end = std::min(end, *fail_after_);
  }
  const std::size_t given = std::min(count, end - position_);
  std::memcpy(buffer, bytes_.data() + position_, given);
  position_ += given;
  return given;
}

}  // namespace vinta::testing
