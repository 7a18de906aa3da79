#include "sys/file_helpers.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "sys/dos_wildcard.h"

namespace vinta::sys {
namespace {

namespace dos = platform::dos;
using platform::Access;
using platform::Share;

constexpr std::int16_t kHiddenAttribute = 0x02;
constexpr std::int16_t kDirectoryAttribute = 0x10;
constexpr std::int64_t kLargestReportedSize = 0x7FFFFFFF;

constexpr Access kAccessByCode[] = {Access::kRead, Access::kWrite, Access::kReadWrite};
constexpr Share kShareByCode[] = {Share::kCompatibility, Share::kDenyAll, Share::kDenyWrite, Share::kDenyRead,
                                  Share::kDenyNone};

bool IsSearchable(const platform::DirectoryEntry& entry, std::int16_t attributes) {
  if (!entry.name.empty() && entry.name.front() == '.' && !(attributes & kHiddenAttribute)) {
    return false;
  }
  if (entry.is_directory) return (attributes & kDirectoryAttribute) != 0;
  return entry.is_regular;
}

// Where the directory part of a search spec ends: after its last separator or
// after the drive.
std::size_t PatternStart(std::string_view spec) {
  const std::size_t separator = spec.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  return spec.size() >= 2 && spec[1] == ':' ? 2 : 0;
}

}  // namespace

FileHelpers::FileHelpers(platform::FileSystem& files) : files_(files) {}

FileHelpers::~FileHelpers() {
  for (std::int16_t handle = kFirstHandle; handle <= kMaxHandles; ++handle) DosClose(handle);
}

void FileHelpers::FileExists(const std::string& name, std::int16_t& result) {
  std::error_code why_not;
  FileExists(name, result, why_not);
}

void FileHelpers::FileExists(const std::string& name, std::int16_t& result, std::error_code& why_not) {
  result = 0;
  why_not.clear();
  if (name.empty()) return;
  const platform::OpenResult opened = files_.Open(name, Access::kRead, Share::kDenyNone);
  why_not = opened.system_error;
  if (!opened.ok()) return;
  files_.Close(opened.descriptor);  // nothing was written, so a failing close loses nothing
  result = -1;
}

void FileHelpers::DosOpen(const std::string& name, std::int16_t access, std::int16_t share, std::int16_t& handle,
                          std::int16_t& error) {
  if (name.empty()) {
    error = dos::kFileNotFound;
    return;
  }
  handle = 0;
  const int access_code = access & 3;
  const int share_code = share & 7;
  if (access_code >= static_cast<int>(std::size(kAccessByCode)) ||
      share_code >= static_cast<int>(std::size(kShareByCode))) {
    error = dos::kInvalidAccess;
    return;
  }
  int free_handle = kFirstHandle;
  while (free_handle <= kMaxHandles && open_files_[free_handle].descriptor >= 0) ++free_handle;
  if (free_handle > kMaxHandles) {
    error = dos::kTooManyOpenFiles;
    return;
  }
  const platform::OpenResult opened = files_.Open(name, kAccessByCode[access_code], kShareByCode[share_code]);
  if (!opened.ok()) {
    error = static_cast<std::int16_t>(opened.dos_error);
    return;
  }
  open_files_[free_handle].descriptor = opened.descriptor;
  handle = static_cast<std::int16_t>(free_handle);
  error = 0;
}

FileHelpers::OpenFile* FileHelpers::OpenFileOf(std::int16_t handle) {
  if (handle < kFirstHandle || handle > kMaxHandles) return nullptr;
  OpenFile& file = open_files_[handle];
  return file.descriptor >= 0 ? &file : nullptr;
}

void FileHelpers::DosReadBlock(std::int16_t handle, std::uint8_t* buffer, std::int32_t count, std::int32_t& bytes_read,
                               std::int16_t& status) {
  if (count <= 0) return;
  OpenFile* file = OpenFileOf(handle);
  if (file == nullptr) {
    bytes_read = 0;
    status = dos::kInvalidHandle;
    return;
  }
  // One read straight into the caller's block: the kernel reads ahead of it, and
  // a buffer of our own in between would only add a copy of every byte.
  const auto wanted = static_cast<std::size_t>(count);
  const platform::ReadResult read = files_.Read(file->descriptor, buffer, wanted);
  bytes_read = static_cast<std::int32_t>(read.bytes);
  if (read.dos_error != 0) {
    status = static_cast<std::int16_t>(read.dos_error);
    return;
  }
  status = read.bytes == wanted ? 0 : -1;
}

void FileHelpers::DosClose(std::int16_t handle) {
  OpenFile* file = OpenFileOf(handle);
  if (file == nullptr) return;
  // DOS reports nothing from a close either; a failure here loses no data, since
  // every write has already gone to the file.
  files_.Close(file->descriptor);
  *file = OpenFile();
}

void FileHelpers::CloseAndForget(std::int16_t& handle) {
  if (handle == 0) return;
  DosClose(handle);
  handle = 0;
}

void FileHelpers::FindFirst(const std::string& spec, std::int16_t attributes, std::int16_t& result) {
  if (spec.empty()) {
    result = -1;
    return;
  }
  found_size_ = 0;
  const std::string_view name = platform::FileSystem::DosName(spec);
  const std::size_t pattern_start = PatternStart(name);
  const std::string_view pattern = name.substr(pattern_start);
  std::optional<std::string> best;
  std::int64_t best_size = 0;
  const int error = files_.ListDirectory(name.substr(0, pattern_start), [&](const platform::DirectoryEntry& entry) {
    if (!IsSearchable(entry, attributes) || !DosWildcardMatch(pattern, entry.name)) return;
    if (best && entry.name >= *best) return;
    best = entry.name;
    best_size = entry.size;
  });
  if (error != 0) {
    result = static_cast<std::int16_t>(error);
  } else if (!best || pattern.empty()) {
    result = HasWildcard(pattern) ? dos::kNoMoreFiles : dos::kFileNotFound;
  } else {
    found_size_ = std::min(best_size, kLargestReportedSize);
    result = 0;
  }
}

void FileHelpers::FoundSize(std::int16_t& low, std::int16_t& high) const {
  low = static_cast<std::int16_t>(found_size_ & 0xFFFF);
  high = static_cast<std::int16_t>(found_size_ >> 16);
}

void FileHelpers::RenameFile(const std::string& old_name, const std::string& new_name, std::int16_t& result) {
  if (old_name.empty() || new_name.empty()) {
    result = dos::kFileNotFound;
    return;
  }
  result = static_cast<std::int16_t>(files_.Rename(old_name, new_name));
}

void FileHelpers::ShareInstalled(std::int16_t& result) { result = -1; }

void FileHelpers::SetShareRetry(std::int16_t retries, std::int16_t delay) { files_.SetShareRetry(retries, delay); }

}  // namespace vinta::sys
