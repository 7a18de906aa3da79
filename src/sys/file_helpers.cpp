#include "sys/file_helpers.h"

#include <cstring>
#include <string_view>

#include "sys/dos_wildcard.h"

namespace vinta::sys {
namespace {

using platform::Access;
using platform::Share;

constexpr int kHiddenAttribute = 0x02;
constexpr int kDirectoryAttribute = 0x10;

// A DOS open takes an existing file; making or appending is another call of DOS.
bool OpensExistingFile(Access access) {
  return access == Access::kRead || access == Access::kWrite || access == Access::kReadWrite;
}

bool IsSearchable(const platform::DirectoryEntry& entry, int attributes) {
  if (!entry.name.empty() && entry.name.front() == '.' && !(attributes & kHiddenAttribute)) {
    return false;
  }
  if (entry.is_directory) return (attributes & kDirectoryAttribute) != 0;
  return entry.is_regular;
}

// Where the directory part of a search spec ends: after its last separator or
// after the drive.
std::size_t PatternStart(std::string_view spec) {
  // The separator stays with the directory: "C:\LISTS\*.LST" gives 9, "C:*.LST" gives 2 and
  // "*.LST" gives 0.
  const std::size_t separator = spec.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  return spec.size() >= 2 && spec[1] == ':' ? 2 : 0;
}

}  // namespace

FileHelpers::FileHelpers(platform::FileSystem& files) : files_(files) {}

FileHelpers::~FileHelpers() {
  for (int number = kFirstHandle; number <= kMaxHandles; ++number) DosClose(DosHandle(number));
}

Existence FileHelpers::FileExistence(const std::string& name) {
  if (name.empty()) return {};
  const platform::OpenResult opened = files_.Open(name, Access::kRead, Share::kDenyNone);
  if (!opened.ok()) return {false, opened.system_error};
  files_.Close(opened.descriptor);  // nothing was written, so a failing close loses nothing
  return {true, {}};
}

OpenedHandle FileHelpers::DosOpen(const std::string& name, Access access, Share share) {
  if (name.empty()) return {{}, DosError::kFileNotFound};
  if (!OpensExistingFile(access)) return {{}, DosError::kInvalidAccess};
  int free_handle = kFirstHandle;
  while (free_handle <= kMaxHandles && open_files_[free_handle].descriptor >= 0) ++free_handle;
  if (free_handle > kMaxHandles) return {{}, DosError::kTooManyOpenFiles};
  const platform::OpenResult opened = files_.Open(name, access, share);
  if (!opened.ok()) return {{}, DosErrorOf(opened.dos_error)};
  open_files_[free_handle].descriptor = opened.descriptor;
  return {DosHandle(free_handle), DosError::kNone};
}

FileHelpers::OpenFile* FileHelpers::OpenFileOf(DosHandle handle) {
  if (handle.number_ < kFirstHandle || handle.number_ > kMaxHandles) return nullptr;
  OpenFile& file = open_files_[handle.number_];
  return file.descriptor >= 0 ? &file : nullptr;
}

BlockRead FileHelpers::DosReadBlock(DosHandle handle, std::span<std::uint8_t> block) {
  if (block.empty()) return {};
  OpenFile* file = OpenFileOf(handle);
  if (file == nullptr) return {0, BlockEnd::kFailed, DosError::kInvalidHandle};
  // One read straight into the caller's block: the kernel reads ahead of it, and
  // a buffer of our own in between would only add a copy of every byte.
  const platform::ReadResult read = files_.Read(file->descriptor, block.data(), block.size());
  if (read.dos_error != 0) return {read.bytes, BlockEnd::kFailed, DosErrorOf(read.dos_error)};
  return {read.bytes, read.bytes == block.size() ? BlockEnd::kFull : BlockEnd::kShort, DosError::kNone};
}

void FileHelpers::DosClose(DosHandle handle) {
  OpenFile* file = OpenFileOf(handle);
  if (file == nullptr) return;
  // DOS reports nothing from a close either; a failure here loses no data, since
  // every write has already gone to the file.
  files_.Close(file->descriptor);
  *file = OpenFile();
}

FoundEntry FileHelpers::FindFirst(const std::string& spec, int attributes) const {
  if (spec.empty()) return {DosError::kFileNotFound, {}, 0};
  const std::string_view name = platform::FileSystem::DosName(spec);
  const std::size_t pattern_start = PatternStart(name);
  const std::string_view pattern = name.substr(pattern_start);
  FoundEntry best{DosError::kNone, {}, 0};
  bool any = false;
  const int error = files_.ListDirectory(name.substr(0, pattern_start), [&](const platform::DirectoryEntry& entry) {
    if (!IsSearchable(entry, attributes) || !DosWildcardMatch(pattern, entry.name)) return;
    if (any && entry.name >= best.name) return;
    any = true;
    best.name = entry.name;
    best.size = entry.size;
  });
  if (error != 0) return {DosErrorOf(error), {}, 0};
  if (!any || pattern.empty()) return {HasWildcard(pattern) ? DosError::kNoMoreFiles : DosError::kFileNotFound, {}, 0};
  return best;
}

DosError FileHelpers::RenameFile(const std::string& old_name, const std::string& new_name) {
  if (old_name.empty() || new_name.empty()) return DosError::kFileNotFound;
  return DosErrorOf(files_.Rename(old_name, new_name));
}

void FileHelpers::SetShareRetry(int retries, int delay) { files_.SetShareRetry(retries, delay); }

}  // namespace vinta::sys
