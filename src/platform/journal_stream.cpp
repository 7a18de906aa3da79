#include "platform/journal_stream.h"

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace vinta::platform {

bool IsJournalStream(int descriptor, const EnvironmentLookup& environment) {
  const char* named = environment("JOURNAL_STREAM");
  if (named == nullptr) return false;
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return false;
  // systemd writes both numbers in decimal, as they are compared here.
  return std::string_view(named) == std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

}  // namespace vinta::platform
