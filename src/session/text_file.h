// The door's ordinary text files: opened by a feature, read line by line or item by
// item, closed when the feature ends. Every failure is thrown as a Failure at the
// site the caller names, and names the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

#include "machine/text_reader.h"
#include "machine/utf8_text.h"
#include "platform/descriptor.h"
#include "platform/file_byte_source.h"
#include "platform/file_system.h"
#include "session/site.h"

namespace vinta::session {

// How a file's bytes become the door's text, which is CP437.
enum class TextEncoding {
  kCp437,        // as they are: the files that programs write (drop files, configuration)
  kCp437OrUtf8,  // a sysop's text: read as UTF-8 when the whole file is (IsUtf8Text), else as CP437
};

class TextFile {
 public:
  // Opens an existing file for reading, by default with sharing allowed. A file
  // that may be UTF-8 is read through once at the open to tell.
  TextFile(platform::FileSystem& files, const std::string& name, Site site,
           platform::Share share = platform::Share::kDenyNone, TextEncoding encoding = TextEncoding::kCp437);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // True once only the end (or code 26) is left.
  bool AtEnd();
  // The name the file was opened by.
  const std::string& name() const { return name_; }
  // A whole line; reading past the end fails (error 62).
  std::string ReadLine(Site site);
  // An item; reading past the end fails (error 62).
  std::string ReadItem(Site site);
  // The rest of the line after an item, or the next line when the item ended it.
  std::string ReadRestOfLine(Site site);
  // A number item that must be a number: any other text fails (error 13).
  std::int16_t ReadStrictNumber(Site site);
  // The value of such an item, of any size.
  double ReadStrictValue(Site site);

 private:
  void Check(machine::ReadStatus status, Site site) const;
  // The bytes the reader takes: the file's, or their CP437 when the file is UTF-8.
  machine::ByteSource& TextSource(const platform::FileSystem& files, TextEncoding encoding, Site site);
  std::string name_;
  platform::Descriptor descriptor_;
  platform::FileByteSource source_;
  machine::Cp437FromUtf8 decoded_source_{source_};
  machine::TextReader reader_;
};

// True when text (blanks aside) is a decimal number with optional sign, fraction
// and exponent.
bool IsNumberText(std::string_view text);

// The door's error number for a DOS error code of an open or a write.
std::int16_t ErrorForDosCode(int dos_error);

// The system's words for a failure, as a Failure carries them: empty for none.
std::string ReasonText(const std::error_code& system_error);

// Opens a file and gives its descriptor; a failed open is thrown at site, naming
// the file.
int OpenOrFail(platform::FileSystem& files, const std::string& name, platform::Access access, platform::Share share,
               Site site);

// Appends bytes to a file in one open under an exclusive lock, one write and one
// close, so nothing interleaves with another node. A lock held by another node past
// the retries fails with error 70. A file that is empty once the lock is held gets
// opening in front of bytes, in the same write. A write that fails (a full disk:
// error 61) leaves the file as it was before it. Its failure carries the bytes as
// Unwritten.
void AppendLocked(platform::FileSystem& files, const std::string& name, const std::string& bytes, Site site,
                  const std::string& opening = "");

// Creates or truncates a file and writes bytes to it.
void WriteWhole(platform::FileSystem& files, const std::string& name, const std::string& bytes, Site site);

}  // namespace vinta::session
