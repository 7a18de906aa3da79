#include "maintenance/list_marks.h"

#include <algorithm>

#include "lists/board_record.h"
#include "maintenance/command_trouble.h"

namespace vinta::maintenance {
namespace {

using lists::kRecordBytes;

constexpr std::size_t kRecordsABlock = 830;  // 64 KiB and a little more

platform::Descriptor OpenList(platform::FileSystem& files, const std::string& list) {
  const platform::OpenResult opened = files.Open(list, platform::Access::kRead, platform::Share::kDenyNone);
  if (!opened.ok()) throw CommandTrouble{Trouble(files, "cannot read", list, opened.system_error)};
  return platform::Descriptor(opened.descriptor);
}

}  // namespace

ListMarks::ListMarks(platform::FileSystem& files, std::string list)
    : files_(files),
      list_(std::move(list)),
      input_(OpenList(files, list_)),
      bytes_(files, input_.get()),
      block_(kRecordsABlock * kRecordBytes) {
  const std::int64_t size = files.Size(input_.get());
  if (size < 0) throw CommandTrouble{Trouble(files, "cannot read", list_)};
  records_ = static_cast<std::size_t>(size) / kRecordBytes;
}

void ListMarks::Fill() {
  // As many whole records as the block holds and the list has left, however few
  // bytes each read gives.
  const std::size_t wanted = std::min(kRecordsABlock, records_ - taken_) * kRecordBytes;
  for (std::size_t filled = 0; filled < wanted;) {
    const std::optional<std::size_t> got =
        bytes_.Read(reinterpret_cast<std::uint8_t*>(block_.data() + filled), wanted - filled);
    if (!got) throw CommandTrouble{Trouble(files_, "cannot read", list_, bytes_.error())};
    // The list is shorter than when it was opened: it is being written in place.
    if (*got == 0) throw CommandTrouble{Trouble(files_, "cannot read", list_)};
    filled += *got;
  }
  held_ = wanted / kRecordBytes;
  next_ = 0;
}

char ListMarks::Next() {
  if (next_ == held_) Fill();
  ++taken_;
  return block_[next_++ * kRecordBytes + kRecordBytes - 1];
}

}  // namespace vinta::maintenance
