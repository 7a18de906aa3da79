/*
 * Reads a descriptor through the file layer, turning its DOS error into nullopt.
 */
#include "platform/file_byte_source.h"

namespace vinta::platform {

std::optional<std::size_t> FileByteSource::Read(std::uint8_t* buffer, std::size_t count) {
  const ReadResult got = files_.Read(descriptor_, buffer, count);
  if (got.dos_error != 0) {
    // The count read before the failure is dropped.
    error_ = got.system_error;
    return std::nullopt;
  }
  return got.bytes;
}

}  // namespace vinta::platform
