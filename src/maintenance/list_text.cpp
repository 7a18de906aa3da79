/*
 * Opens a raw list for reading as CP437 bytes and, separately, reads just the beginning of one.
 * Both use the same open, so a file that cannot be opened fails at the raw list's open site.
 */
#include "maintenance/list_text.h"

#include <algorithm>
#include <vector>

#include "lists/internet_list.h"
#include "session/jump.h"
#include "session/text_file.h"

namespace vinta::maintenance {
namespace {

using session::Failure;
using session::Site;

platform::Descriptor OpenList(platform::FileSystem& files, const std::string& name) {
  return platform::Descriptor(
      session::OpenOrFail(files, name, platform::Access::kRead, platform::Share::kDenyNone, Site::kOpenRawList));
}

}  // namespace

ListText::ListText(platform::FileSystem& files, const std::string& name)
    : input_(OpenList(files, name)), file_(files, input_.get()) {
  const bool utf8 = machine::IsUtf8Text(file_);
  // The check has read from this same descriptor, so without the rewind the text would start where
  // the check stopped.
  if (files.Rewind(input_.get()) != 0) throw Failure{session::error::kPathFileAccess, Site::kReadRawList, name};
  if (utf8) cp437_.emplace(file_);
}

std::string ReadListStart(platform::FileSystem& files, const std::string& name) {
  const platform::Descriptor input = OpenList(files, name);
  platform::FileByteSource bytes(files, input.get());
  std::string text;
  std::vector<std::uint8_t> buffer(lists::kFormBytes);
  // One read may give fewer bytes than asked for, so reading goes on until kFormBytes are there or
  // the file ends. A shorter file gives what it has, an empty one an empty string.
  while (text.size() < lists::kFormBytes) {
    const std::optional<std::size_t> got = bytes.Read(buffer.data(), lists::kFormBytes - text.size());
    if (!got) throw Failure{session::error::kPathFileAccess, Site::kReadRawList, name};
    if (*got == 0) break;
    text.append(reinterpret_cast<const char*>(buffer.data()), *got);
  }
  return text;
}

}  // namespace vinta::maintenance
