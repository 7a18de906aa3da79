/*
 * Provides an error category whose message is the same for any code.
 */
#include "platform/file_refusal.h"

#include <string>

namespace vinta::platform {
namespace {

class FileRefusalCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "file refusal"; }
  std::string message(int) const override { return "not a regular file"; }
};

}  // namespace

std::error_code NotARegularFile() {
  // An error_code keeps a pointer to its category, so the category must outlive it.
  static const FileRefusalCategory category;
  return {1, category};
}

}  // namespace vinta::platform
