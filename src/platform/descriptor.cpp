/*
 * Owns a POSIX descriptor: moving from it or closing it leaves -1 behind, so one descriptor is not
 * closed twice.
 */
#include "platform/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace vinta::platform {

Descriptor::~Descriptor() { Close(); }

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor_ = other.descriptor_;
    other.descriptor_ = -1;
  }
  return *this;
}

bool Descriptor::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as a failure, as retrying it could loop for ever.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

long Descriptor::ReadSome(void* buffer, unsigned long count) {
  for (;;) {
    ssize_t got = ::read(descriptor_, buffer, count);
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool Descriptor::Close() {
  if (descriptor_ < 0) return true;
  int result = ::close(descriptor_);
  // Cleared even when close fails, so the destructor cannot close a number the system has since
  // reused.
  descriptor_ = -1;
  return result == 0;
}

}  // namespace vinta::platform
