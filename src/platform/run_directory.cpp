/*
 * Finds, makes and checks the directory where nodes are published, and maps node names to file
 * names and back. MakePrivateDirectory may create the directory or tighten its mode, while
 * CheckRunDirectory only looks and reports. NodeFilePath encodes a node's name and
 * NodesInDirectory decodes it from the lock files, so the prefix, the suffix and the two coding
 * helpers must change together.
 */
#include "platform/run_directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vinta::platform {
namespace {

constexpr char kPrefix[] = "node-";
constexpr char kLockSuffix[] = ".lock";

// Spelled out as ASCII ranges, so the locale has no say. '%' is not among them, which keeps it
// free to mark an encoded byte.
bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Node "a/b" becomes "a%2Fb": '/' is 0x2F, whose halves 2 and 15 pick '2' and 'F'. Dots are
// encoded as well, so a name cannot climb out of the directory.
std::string Encoded(const std::string& node) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char byte : node) {
    // A char may be signed; without the cast a byte above 127 could give a negative index into
    // kHex.
    const auto c = static_cast<unsigned char>(byte);
    if (KeptAsIs(c)) {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
  }
  return name;
}

// Takes upper-case digits only, as Encoded writes them; -1 for anything else.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The node of an encoded name; false when the name is none of ours.
bool Decoded(const std::string& name, std::string& node) {
  node.clear();
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '%') {
      if (!KeptAsIs(static_cast<unsigned char>(name[i]))) return false;
      node += name[i];
      continue;
    }
    // Both digits must be there: "%4" has size 2, and 0 + 2 >= 2 refuses it.
    if (i + 2 >= name.size()) return false;
    int high = HexValue(name[i + 1]);
    int low = HexValue(name[i + 2]);
    if (high < 0 || low < 0) return false;
    node += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

std::string OctalMode(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode & 07777);
  return text;
}

// Why a run directory of another user may not be used: "" when root may use it.
// Root watches the doors of the board's user, who owns the board directory; a
// directory of anybody else, even one root named, may have been made by whoever came
// first to a shared place such as /tmp.
std::string OwnerProblem(const std::string& path, unsigned owner, const std::string& board_directory) {
  std::string whose = path + ": belongs to another user (uid " + std::to_string(owner) + ")";
  // Only root gets past this point; for any other user a foreign owner is refused outright.
  if (geteuid() != 0) return whose;
  const auto not_the_boards = [&](const std::string& board_owner) {
    return whose + ", neither root nor the owner of the board directory " + board_directory + " (" + board_owner + ")";
  };
  struct stat board {};
  if (stat(board_directory.c_str(), &board) != 0) return not_the_boards(std::strerror(errno));
  if (board.st_uid != owner) return not_the_boards("uid " + std::to_string(board.st_uid));
  return "";
}

bool RunDirectoryNamed(const EnvironmentLookup& environment) {
  const char* named = environment("VINTA_RUN_DIR");
  return named != nullptr && *named != '\0';
}

}  // namespace

std::string RunDirectoryPath(const EnvironmentLookup& environment, const std::string& board_directory) {
  if (RunDirectoryNamed(environment)) return environment("VINTA_RUN_DIR");
  return board_directory + "/.run";
}

std::string MakePrivateDirectory(const std::string& path) {
  // An existing entry is no error here; the checks below decide whether it will do.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return path + ": " + std::strerror(errno);
  // lstat does not follow a symbolic link, so a link to a directory fails the test for a
  // directory.
  struct stat found {};
  if (lstat(path.c_str(), &found) != 0) return path + ": " + std::strerror(errno);
  if (!S_ISDIR(found.st_mode)) return path + ": not a directory";
  if (found.st_uid != geteuid()) return path + ": belongs to another user";
  // 077 covers all rights of group and others: 0750 is changed to 0700, while 0700 is left alone.
  if ((found.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return path + ": " + std::strerror(errno);
  return "";
}

RunDirectoryCheck CheckRunDirectory(const std::string& path, const std::string& board_directory) {
  RunDirectoryCheck check;
  struct stat found {};
  if (lstat(path.c_str(), &found) != 0) {
    // Only ENOENT means that no door has made the directory; other errors, such as a refused
    // search of a parent, are problems.
    check.missing = errno == ENOENT;
    if (!check.missing) check.problem = path + ": " + std::strerror(errno);
    return check;
  }
  if (!S_ISDIR(found.st_mode)) {
    check.problem = path + ": not a directory";
  } else if (found.st_uid != geteuid()) {
    check.problem = OwnerProblem(path, found.st_uid, board_directory);
  }
  // Applies to a directory that OwnerProblem let root use as well, and leaves an earlier problem
  // in place.
  if (check.problem.empty() && (found.st_mode & 077) != 0)
    check.problem = path + ": other users may enter it (mode " + OctalMode(found.st_mode) + ")";
  check.owner = found.st_uid;
  return check;
}

std::string NodeFilePath(const std::string& directory, const std::string& node, const std::string& suffix) {
  return directory + "/" + kPrefix + Encoded(node) + suffix;
}

// A directory that cannot be opened gives an empty list.
std::vector<std::string> NodesInDirectory(const std::string& directory) {
  std::vector<std::string> nodes;
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return nodes;
  const std::string prefix = kPrefix;
  const std::string suffix = kLockSuffix;
  while (dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    // The length test comes first: it keeps the subtraction below from wrapping and refuses
    // "node-.lock", which has 10 characters and no node between prefix and suffix.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::string node;
    // For "node-7.lock" the middle is 11 - 5 - 5 = 1 character, "7". A name that does not decode
    // is skipped.
    if (Decoded(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), node)) nodes.push_back(node);
  }
  closedir(listing);
  // readdir gives no useful order. The names sort as text, so "10" comes before "2".
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

}  // namespace vinta::platform
