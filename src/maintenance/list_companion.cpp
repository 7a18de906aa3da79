/*
 * Takes a list's path apart purely as text, to get its file name or the path of a companion.
 */
#include "maintenance/list_companion.h"

namespace vinta::maintenance {
namespace {

constexpr const char* kSeparators = "/\\:";

}  // namespace

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CompanionPath(const std::string& list_path, const std::string& extension) {
  const std::string name = FileNameOf(list_path);
  const std::string directory = list_path.substr(0, list_path.size() - name.size());
  // The dot is sought in the name alone: "A.B/NET" with ".SYM" gives "A.B/NET.SYM".
  return directory + name.substr(0, name.find('.')) + extension;
}

}  // namespace vinta::maintenance
