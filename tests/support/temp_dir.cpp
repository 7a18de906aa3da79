/*
 * Makes a uniquely named directory, resolves names inside it, reads and writes files there as raw
 * bytes, and deletes the tree on destruction. Write and MakeDirectory go through Path and create
 * missing parents, so nested names need no preparation.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vinta::testing {

TempDir::TempDir() {
  std::string pattern = "/tmp/vinta-test-XXXXXX";
  // mkdtemp creates the directory and replaces the six X characters in place, so pattern holds the
  // real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;  // a destructor cannot report; a leftover in /tmp is harmless
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Path(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = Path(name);
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps the bytes unchanged, and truncation drops a longer earlier content.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

std::string TempDir::MakeDirectory(std::string_view name) const {
  const std::string directory = Path(name);
  std::filesystem::create_directories(directory);
  return directory;
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(Path(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vinta::testing
