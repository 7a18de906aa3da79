/*
 * Injects disk faults around the real file system. A test arms one fault per resolved path, a
 * later one replacing it; Open copies it to the new descriptor, and Read and Write use up that
 * copy. Each open thus starts with the full byte count, and Mend leaves files already open as they
 * are.
 */
#include "support/faulty_files.h"

#include <algorithm>

namespace vinta::testing {

void FaultyFiles::FailReadsAfter(const std::string& dos_name, std::size_t bytes) {
  armed_[Resolve(dos_name)] = Fault{Kind::kRead, bytes, bytes};
}

void FaultyFiles::FillDiskAfter(const std::string& dos_name, std::size_t bytes) {
  armed_[Resolve(dos_name)] = Fault{Kind::kWrite, bytes, bytes};
}

void FaultyFiles::RefuseOpensAfter(const std::string& dos_name, std::size_t opens) {
  armed_[Resolve(dos_name)] = Fault{Kind::kOpen, opens, opens};
}

platform::OpenResult FaultyFiles::Open(std::string_view dos_name, platform::Access access,
                                       platform::Share share) const {
  const auto armed = armed_.find(Resolve(dos_name));
  if (armed != armed_.end() && armed->second.kind == Kind::kOpen) {
    // Opens are counted down in the armed entry itself, so the count runs across opens; one that
    // then fails in the real file system has been counted too.
    if (armed->second.left == 0) return {-1, platform::dos::kAccessDenied};
    --armed->second.left;
  }
  const platform::OpenResult opened = platform::FileSystem::Open(dos_name, access, share);
  if (!opened.ok()) return opened;
  // The door also closes descriptors without this class: a number that comes
  // back belongs to the file just opened.
  open_.erase(opened.descriptor);
  if (armed != armed_.end()) open_.emplace(opened.descriptor, armed->second);
  return opened;
}

platform::ReadResult FaultyFiles::Read(int descriptor, void* buffer, std::size_t count) const {
  ++reads_;
  const auto fault = open_.find(descriptor);
  if (fault == open_.end() || fault->second.kind != Kind::kRead) {
    return platform::FileSystem::Read(descriptor, buffer, count);
  }
  // With 10 bytes left, a read of 64 gets 10 and succeeds; the next one fails here. A file shorter
  // than the limit just ends.
  if (fault->second.left == 0) return {0, platform::dos::kGeneralFailure, std::make_error_code(std::errc::io_error)};
  const platform::ReadResult got =
      platform::FileSystem::Read(descriptor, buffer, std::min(count, fault->second.left));
  fault->second.left -= got.bytes;
  return got;
}

int FaultyFiles::Rewind(int descriptor) const {
  const auto fault = open_.find(descriptor);
  // Only a read fault gets its count back; a filled disk stays full after a rewind.
  if (fault != open_.end() && fault->second.kind == Kind::kRead) fault->second.left = fault->second.armed;
  return platform::FileSystem::Rewind(descriptor);
}

platform::WriteResult FaultyFiles::Write(int descriptor, std::string_view bytes) const {
  const auto fault = open_.find(descriptor);
  if (fault == open_.end() || fault->second.kind != Kind::kWrite) {
    return platform::FileSystem::Write(descriptor, bytes);
  }
  const std::size_t put = std::min(bytes.size(), fault->second.left);
  fault->second.left -= put;
  const platform::WriteResult written = platform::FileSystem::Write(descriptor, bytes.substr(0, put));
  // With 100 bytes allowed, two writes of 60 put 60 and then 40, and the second reports a full
  // disk. A write that fits exactly succeeds.
  if (!written.ok() || put == bytes.size()) return written;
  return {platform::dos::kDiskFull, std::make_error_code(std::errc::no_space_on_device)};
}

int FaultyFiles::Close(int descriptor) const {
  open_.erase(descriptor);
  return platform::FileSystem::Close(descriptor);
}

}  // namespace vinta::testing
