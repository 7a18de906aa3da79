#include "maintenance/list_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "machine/utf8_text.h"
#include "maintenance/internet_list.h"
#include "platform/descriptor.h"
#include "platform/file_byte_source.h"
#include "session/jump.h"
#include "session/text_file.h"

namespace vinta::maintenance {
namespace {

using session::Failure;
using session::Site;

constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

std::string ReadUpTo(machine::ByteSource& source, const std::string& name, std::size_t limit) {
  std::string text;
  std::vector<std::uint8_t> buffer(kBlockBytes);
  while (text.size() < limit) {
    const std::optional<std::size_t> got = source.Read(buffer.data(), std::min(buffer.size(), limit - text.size()));
    if (!got) throw Failure{session::error::kPathFileAccess, Site::kReadRawList, name};
    if (*got == 0) break;
    text.append(reinterpret_cast<const char*>(buffer.data()), *got);
  }
  return text;
}

std::string ReadAll(machine::ByteSource& source, const std::string& name) {
  return ReadUpTo(source, name, std::string().max_size());
}

platform::Descriptor OpenList(platform::FileSystem& files, const std::string& name) {
  return platform::Descriptor(
      session::OpenOrFail(files, name, platform::Access::kRead, platform::Share::kDenyNone, Site::kOpenRawList));
}

}  // namespace

std::string ReadListText(platform::FileSystem& files, const std::string& name) {
  const platform::Descriptor input = OpenList(files, name);
  platform::FileByteSource bytes(files, input.get());
  std::string text = ReadAll(bytes, name);
  machine::Utf8TextCheck check;
  check.Feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (!check.IsUtf8()) return text;
  if (files.Rewind(input.get()) != 0) throw Failure{session::error::kPathFileAccess, Site::kReadRawList, name};
  machine::Cp437FromUtf8 cp437(bytes);
  return ReadAll(cp437, name);
}

std::string ReadListStart(platform::FileSystem& files, const std::string& name) {
  const platform::Descriptor input = OpenList(files, name);
  platform::FileByteSource bytes(files, input.get());
  return ReadUpTo(bytes, name, kFormBytes);
}

}  // namespace vinta::maintenance
