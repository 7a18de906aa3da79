// A directory of its own under /tmp for one test, removed with everything in it
// when the test is done.
#pragma once

#include <string>
#include <string_view>

namespace vinta::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory itself, without a trailing slash.
  const std::string& path() const { return path_; }
  // A name inside it ("lists/A.DAT" names a file in a subdirectory).
  std::string Path(std::string_view name) const;
  // Creates or replaces the file, with any directories it needs; returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // Creates the directory and any it needs; returns its path.
  std::string MakeDirectory(std::string_view name) const;
  // The whole file as bytes (empty when it is missing).
  std::string Read(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace vinta::testing
