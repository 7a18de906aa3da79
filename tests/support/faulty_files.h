// The real file system, with a disk that fails on request: every open of a named
// file meets a bad sector after a number of bytes (its reads fail there), or a
// disk that fills up after a number of bytes (its writes stop there), or opens
// that are refused after a number of them, until Mend.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vinta::testing {

class FaultyFiles : public platform::FileSystem {
 public:
  using platform::FileSystem::FileSystem;

  // The reads of each open of dos_name give its first bytes bytes, then fail (EIO).
  void FailReadsAfter(const std::string& dos_name, std::size_t bytes);
  // The writes through each open of dos_name put bytes bytes in the file, then
  // fail as on a full disk.
  void FillDiskAfter(const std::string& dos_name, std::size_t bytes);
  // The first opens opens of dos_name succeed, the later ones are refused: the file
  // became unreadable between a look at it and its use.
  void RefuseOpensAfter(const std::string& dos_name, std::size_t opens);
  // The disk works again for files opened from now on.
  void Mend() { armed_.clear(); }
  // The reads asked of the disk so far, of every file.
  int reads() const { return reads_; }

  platform::OpenResult Open(std::string_view dos_name, platform::Access access, platform::Share share) const override;
  platform::ReadResult Read(int descriptor, void* buffer, std::size_t count) const override;
  // The bad sector stays where it is: the bytes before it can be read again.
  int Rewind(int descriptor) const override;
  platform::WriteResult Write(int descriptor, std::string_view bytes) const override;
  int Close(int descriptor) const override;

 private:
  enum class Kind { kRead, kWrite, kOpen };
  // What is left of an open file's bytes before it fails.
  struct Fault {
    Kind kind;
    std::size_t left;
    std::size_t armed;  // what was left when the file was opened
  };
  // By the POSIX path of the file; an open fault counts down its opens.
  mutable std::map<std::string, Fault> armed_;
  // By descriptor, while it is open.
  mutable std::map<int, Fault> open_;
  mutable int reads_ = 0;
};

}  // namespace vinta::testing
