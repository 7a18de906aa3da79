// An owned POSIX file descriptor.
#pragma once

#include <string_view>

namespace vinta::platform {

class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }
  // Writes every byte (retrying short writes). False when the device fails.
  bool WriteAll(std::string_view bytes);
  // Reads up to count bytes, waiting for them; the count read (0 at the end) or -1.
  long ReadSome(void* buffer, unsigned long count);
  // Closes now; false when the close reports a failure (a lost write).
  bool Close();

 private:
  int descriptor_;
};

}  // namespace vinta::platform
