// An open file as a byte source, so that the text reader reads the door's files.
#pragma once

#include <system_error>

#include "machine/byte_source.h"
#include "platform/file_system.h"

namespace vinta::platform {

// The bytes of a descriptor that files opened (the caller owns it and closes it),
// read through files, so that a test's failing disk fails the reads too.
class FileByteSource : public machine::ByteSource {
 public:
  FileByteSource(const FileSystem& files, int descriptor) : files_(files), descriptor_(descriptor) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override;
  // What the system said of the read that failed last.
  const std::error_code& error() const { return error_; }

 private:
  const FileSystem& files_;
  int descriptor_;
  std::error_code error_;
};

}  // namespace vinta::platform
