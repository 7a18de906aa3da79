// The text of a list that the conversion reads, as the CP437 bytes it stands for.
#pragma once

#include <optional>
#include <string>

#include "machine/byte_source.h"
#include "machine/utf8_text.h"
#include "platform/descriptor.h"
#include "platform/file_byte_source.h"
#include "platform/file_system.h"

namespace vinta::maintenance {

// The list file, open, read as CP437: a file in UTF-8 is read through the code
// page, so that each character becomes its CP437 byte (one that CP437 lacks,
// '?'). Whether it is UTF-8 is told first, by one reading of the whole file that
// keeps none of it. Failures are thrown at the raw list's sites.
class ListText {
 public:
  ListText(platform::FileSystem& files, const std::string& name);
  machine::ByteSource& bytes() { return cp437_ ? static_cast<machine::ByteSource&>(*cp437_) : file_; }

 private:
  platform::Descriptor input_;
  platform::FileByteSource file_;
  std::optional<machine::Cp437FromUtf8> cp437_;
};

// The file's first bytes as they are: enough to tell its form by, without holding
// a raw list of any length in memory.
std::string ReadListStart(platform::FileSystem& files, const std::string& name);

}  // namespace vinta::maintenance
