// Where the readers of the model take their bytes from: a file on the real
// machine, a string in a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vinta::machine {

// A supply of bytes, pulled one buffer at a time: a reader calls it once per fill,
// never once per byte.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills buffer with up to count of the next bytes: the count given (0 at the
  // end), or nothing when the read failed.
  virtual std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) = 0;
};

}  // namespace vinta::machine
