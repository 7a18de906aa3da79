/*
 * Answers lookups from the map at the time of each call, so a Set or Unset made after Lookup still
 * shows.
 */
#include "support/fake_environment.h"

namespace vinta::testing {

std::function<const char*(const char*)> FakeEnvironment::Lookup() const {
  return [this](const char* name) -> const char* {
    const auto found = values_.find(name);
    // The pointer leads into the stored string, so it holds only until that variable is set again
    // or unset.
    return found == values_.end() ? nullptr : found->second.c_str();
  };
}

}  // namespace vinta::testing
