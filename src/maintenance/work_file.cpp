/*
 * Writes a list under a temporary name and puts it in place of the real one only once it is
 * complete. ListWriter collects records into blocks, and its first block creates the work file;
 * Complete must be called at the end, or the list is not replaced.
 */
#include "maintenance/work_file.h"

#include "platform/descriptor.h"
#include "session/jump.h"
#include "session/text_file.h"

namespace vinta::maintenance {
namespace {

using session::Failure;
using session::Site;

std::string WorkFileName(const std::string& list, int attempt) {
  return attempt == 0 ? list + ".$$$" : list + "." + std::to_string(attempt) + ".$$$";
}

}  // namespace

WorkFile::~WorkFile() {
  // An empty name means that the file has already become the list and there is nothing to remove.
  if (name_.empty()) return;
  // The conversion has already failed and reports that; a work file that cannot
  // be removed as well is left behind under its own name, never as the list.
  files_.Remove(name_);
}

void WorkFile::BecomeList(const std::string& list) {
  if (files_.Replace(name_, list) != 0) throw Failure{session::error::kPathFileAccess, Site::kWriteList, list};
  // Cleared only after the replacement succeeded; after a failure the destructor still removes the
  // work file.
  name_.clear();
}

int CreateWorkFile(platform::FileSystem& files, const std::string& list, std::string& name) {
  constexpr int kMostAttempts = 1000;
  for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
    name = WorkFileName(list, attempt);
    platform::OpenResult opened = files.Open(name, platform::Access::kCreateNew, platform::Share::kDenyAll);
    if (opened.ok()) return opened.descriptor;
    // Only a name already taken is worth another attempt, first list.$$$, then list.1.$$$ and so
    // on.
    if (opened.dos_error != platform::dos::kFileExists) {
      throw Failure{session::ErrorForDosCode(opened.dos_error), Site::kCreateList, list,
                    session::ReasonText(opened.system_error)};
    }
  }
  throw Failure{session::error::kPathFileAccess, Site::kCreateList, list};
}

void ListWriter::Add(std::string_view record) {
  block_.append(record);
  if (block_.size() >= kBlockBytes) WriteBlock();
}

void ListWriter::WriteBlock() {
  if (!work_) {
    std::string work_name;
    output_ = platform::Descriptor(CreateWorkFile(files_, list_, work_name));
    work_.emplace(files_, work_name);
  }
  const platform::WriteResult written = files_.Write(output_.get(), block_);
  if (!written.ok())
    throw Failure{session::error::kPathFileAccess, Site::kWriteList, list_, session::ReasonText(written.system_error)};
  block_.clear();
}

void ListWriter::Complete() {
  // Writes the remainder even when it is empty, so a list without records still gets its file.
  WriteBlock();
  // Closing comes before the replacement, so that an error reported on closing leaves the old list
  // in place.
  if (!output_.Close()) throw Failure{session::error::kPathFileAccess, Site::kWriteList, list_};
  work_->BecomeList(list_);
}

void WriteWholeList(platform::FileSystem& files, const std::string& list, const std::string& records) {
  ListWriter writer(files, list);
  writer.Add(records);
  writer.Complete();
}

}  // namespace vinta::maintenance
