/*
 * Reads files whole for the list commands and turns each failure into a CommandTrouble with one
 * wording. ReadIfThere opens a file by name and hands its descriptor to ReadOpen, which sizes the
 * buffer and reads. Nothing is kept between calls.
 */
#include "maintenance/command_trouble.h"

#include "platform/descriptor.h"
#include "platform/file_diagnosis.h"
#include "session/text_file.h"

namespace vinta::maintenance {

std::string Trouble(const platform::FileSystem& files, const std::string& what, const std::string& name,
                    const std::error_code& system_error) {
  return what + " " + platform::DescribeFile(files, name, session::ReasonText(system_error));
}

std::string ReadOpen(const platform::FileSystem& files, int descriptor, const std::string& name) {
  const std::int64_t size = files.Size(descriptor);
  if (size < 0) throw CommandTrouble{Trouble(files, "cannot read", name)};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const platform::ReadResult read = files.Read(descriptor, bytes.data(), bytes.size());
  if (read.dos_error != 0) throw CommandTrouble{Trouble(files, "cannot read", name, read.system_error)};
  // A read may give fewer bytes than the size asked for; the cut keeps the zero filling out of the
  // text.
  bytes.resize(read.bytes);
  return bytes;
}

std::optional<std::string> ReadIfThere(platform::FileSystem& files, const std::string& name) {
  const platform::OpenResult opened = files.Open(name, platform::Access::kRead, platform::Share::kDenyNone);
  // Only this code means absent: a file that cannot be opened for another reason throws, so it
  // never passes for a missing one.
  if (opened.dos_error == platform::dos::kFileNotFound) return std::nullopt;
  if (!opened.ok()) throw CommandTrouble{Trouble(files, "cannot read", name, opened.system_error)};
  platform::Descriptor input(opened.descriptor);
  return ReadOpen(files, input.get(), name);
}

}  // namespace vinta::maintenance
