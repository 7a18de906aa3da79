// The work file a converted list is written to beside the list, which takes the
// list's place only when it is whole: a conversion that fails leaves any older
// list as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/file_system.h"

namespace vinta::maintenance {

// The work file until it has become the list: removed if the conversion fails.
class WorkFile {
 public:
  WorkFile(platform::FileSystem& files, std::string name) : files_(files), name_(std::move(name)) {}
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Puts the work file in the place of the list, replacing any older one.
  void BecomeList(const std::string& list);

 private:
  platform::FileSystem& files_;
  std::string name_;
};

// Creates a work file of this conversion's own for list and names it in name:
// list.$$$, or list.1.$$$, list.2.$$$ ... when that name is taken, so that no file
// that is there (the raw list itself may bear the name, or another conversion's
// work file) is ever emptied. Its descriptor; failures are thrown at the site of
// creating the list.
int CreateWorkFile(platform::FileSystem& files, const std::string& list, std::string& name);

// A list written through its work file as its records come, a block at a time,
// so that a list of any length holds no more than a block in memory. The work
// file is made when the first block is written; it becomes the list only at
// Complete, and is removed if that never comes. Failures are thrown as
// session::Failure at the sites of creating and writing the list.
class ListWriter {
 public:
  ListWriter(platform::FileSystem& files, std::string list) : files_(files), list_(std::move(list)) {}
  void Add(std::string_view record);
  // Lets append write into the block itself, as a writer of many small pieces
  // does, so that nothing is copied twice.
  template <typename Append>
  void AddWith(Append append) {
    append(block_);
    if (block_.size() >= kBlockBytes) WriteBlock();
  }
  // Writes the rest and puts the work file in the place of the list.
  void Complete();

 private:
  // A block that stays in the processor's cache while it is filled.
  static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;
  void WriteBlock();

  platform::FileSystem& files_;
  std::string list_;
  std::string block_;
  platform::Descriptor output_;
  std::optional<WorkFile> work_;
};

// Writes the whole list through a work file; failures are thrown as
// session::Failure at the sites of creating and writing the list.
void WriteWholeList(platform::FileSystem& files, const std::string& list, const std::string& records);

}  // namespace vinta::maintenance
