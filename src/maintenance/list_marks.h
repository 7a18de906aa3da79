// The status marks of an internet list's records, read a block of records at a
// time, as the export reads them beside the details.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/descriptor.h"
#include "platform/file_byte_source.h"
#include "platform/file_system.h"

namespace vinta::maintenance {

class ListMarks {
 public:
  // Opens the list; a list that cannot be opened or read throws CommandTrouble.
  ListMarks(platform::FileSystem& files, std::string list);

  // The records of the list (a last part shorter than a record is none).
  std::size_t records() const { return records_; }
  // The mark of the next record; only as many times as there are records.
  char Next();

 private:
  void Fill();

  const platform::FileSystem& files_;
  std::string list_;
  platform::Descriptor input_;
  platform::FileByteSource bytes_;
  std::size_t records_ = 0;
  std::vector<char> block_;
  std::size_t held_ = 0;   // records in the block
  std::size_t next_ = 0;   // of them
  std::size_t taken_ = 0;  // of the list
};

}  // namespace vinta::maintenance
