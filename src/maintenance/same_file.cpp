#include "maintenance/same_file.h"

#include <filesystem>
#include <system_error>

namespace vinta::maintenance {

bool SameFile(platform::FileSystem& files, const std::string& first, const std::string& second) {
  if (first == second) return true;
  // A file that does not exist yet cannot be the other: the error only says so.
  std::error_code unknown;
  return std::filesystem::equivalent(files.Resolve(first), files.Resolve(second), unknown);
}

}  // namespace vinta::maintenance
