/*
 * Builds error codes in a category of their own, so that refusals travel and print like system
 * errors.
 */
#include "platform/file_refusal.h"

#include <string>

namespace vinta::platform {
namespace {

// Starts at 1: an error_code of value 0 tests false and would pass for no refusal.
enum Refusal { kNotARegularFile = 1, kNotTheBoardOwners, kOwnerIdentityRefused };

class FileRefusalCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "file refusal"; }
  std::string message(int refusal) const override {
    switch (refusal) {
      case kNotTheBoardOwners: return "belongs to another user than the board directory's owner";
      case kOwnerIdentityRefused: return "cannot act as the board directory's owner";
      default: return "not a regular file";
    }
  }
};

std::error_code RefusalCode(Refusal refusal) {
  // Static because each code keeps a pointer to its category, and categories compare equal by
  // address.
  static const FileRefusalCategory category;
  return {refusal, category};
}

}  // namespace

std::error_code NotARegularFile() { return RefusalCode(kNotARegularFile); }

std::error_code NotTheBoardOwners() { return RefusalCode(kNotTheBoardOwners); }

std::error_code OwnerIdentityRefused() { return RefusalCode(kOwnerIdentityRefused); }

}  // namespace vinta::platform
