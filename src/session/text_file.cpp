/*
 * Reads, appends and rewrites text files, and throws a Failure with the door's error number, the
 * site and the file's name when a step goes wrong. A TextFile opens its file, settles which byte
 * source suits the encoding and then reads through one reader, whose status Check turns into a
 * return or a throw. The strict number reads build on ReadItem and IsNumberText. Both writers open
 * with OpenOrFail and finish in WriteAndClose.
 */
#include "session/text_file.h"

#include "machine/number_value.h"
#include "session/jump.h"

namespace vinta::session {

std::int16_t ErrorForDosCode(int dos_error) {
  switch (dos_error) {
    case platform::dos::kFileNotFound: return error::kFileNotFound;
    case platform::dos::kPathNotFound: return error::kPathNotFound;
    case platform::dos::kSharingViolation:
    case platform::dos::kLockViolation: return error::kPermissionDenied;
    case platform::dos::kDiskFull: return error::kDiskFull;
    // Any DOS code without a case above becomes error 75.
    default: return error::kPathFileAccess;
  }
}

std::string ReasonText(const std::error_code& system_error) {
  // An error code of zero means no error, but its message() may still give words, so it is not
  // asked.
  return system_error ? system_error.message() : std::string();
}

// The descriptor is the caller's to close; WriteAndClose does that for the writers.
int OpenOrFail(platform::FileSystem& files, const std::string& name, platform::Access access, platform::Share share,
               Site site) {
  platform::OpenResult opened = files.Open(name, access, share);
  if (!opened.ok()) throw Failure{ErrorForDosCode(opened.dos_error), site, name, ReasonText(opened.system_error)};
  return opened.descriptor;
}

namespace {

// One write of the whole text, then the close. A full disk may take part of the
// text: the file is cut back to size_before while the lock still keeps every other
// node out, so the next writer starts on a clean end. Should the cut fail too,
// the write's failure is still the one to report.
void WriteAndClose(platform::FileSystem& files, const std::string& name, int file, const std::string& bytes,
                   std::int64_t size_before, Site site) {
  const platform::WriteResult written = files.Write(file, bytes);
  if (!written.ok()) files.Truncate(file, size_before);
  // Closed before either throw below, so a failed write does not leave the file open, and after
  // the cut, which needs the descriptor.
  const int closed = files.Close(file);
  if (!written.ok()) throw Failure{ErrorForDosCode(written.dos_error), site, name, ReasonText(written.system_error)};
  if (closed != 0) throw Failure{error::kPathFileAccess, site, name};
}

}  // namespace

// Members are set up in the order the class declares them. TextSource uses the name, the
// descriptor and both sources, so reader_ must stay declared after them.
TextFile::TextFile(platform::FileSystem& files, const std::string& name, Site site, platform::Share share,
                   TextEncoding encoding)
    : name_(name),
      descriptor_(OpenOrFail(files, name, platform::Access::kRead, share, site)),
      source_(files, descriptor_.get()),
      reader_(TextSource(files, encoding, site)) {}

// The whole file is looked at, not its start: a catalog or a screen may be ASCII
// for pages before its first accented letter.
machine::ByteSource& TextFile::TextSource(const platform::FileSystem& files, TextEncoding encoding, Site site) {
  if (encoding == TextEncoding::kCp437) return source_;
  const bool utf8 = machine::IsUtf8Text(source_);
  // The test above has read the file's bytes, so the descriptor goes back to the start before the
  // reader takes any.
  if (files.Rewind(descriptor_.get()) != 0) throw Failure{error::kDeviceIo, site, name_};
  if (utf8) return decoded_source_;
  return source_;
}

TextFile::~TextFile() = default;

void TextFile::Check(machine::ReadStatus status, Site site) const {
  switch (status) {
    case machine::ReadStatus::kOk: return;
    case machine::ReadStatus::kEnd: throw Failure{error::kInputPastEnd, site, name_};
    case machine::ReadStatus::kIoError: throw Failure{error::kDeviceIo, site, name_};
  }
}

bool TextFile::AtEnd() { return reader_.AtEnd(); }

std::string TextFile::ReadLine(Site site) {
  std::string line;
  Check(reader_.ReadLine(line), site);
  return line;
}

std::string TextFile::ReadItem(Site site) {
  std::string item;
  Check(reader_.ReadItem(item), site);
  return item;
}

std::string TextFile::ReadRestOfLine(Site site) {
  std::string text;
  Check(reader_.ReadRestOfLine(text), site);
  return text;
}

std::int16_t TextFile::ReadStrictNumber(Site site) {
  std::int16_t value = 0;
  // Text such as "abc" has already failed as error 13; a number such as 40000, past the 32767 of
  // 16 bits, fails here as error 6.
  if (!machine::RoundToInt16(ReadStrictValue(site), value)) throw Failure{error::kOverflow, site, name_};
  return value;
}

double TextFile::ReadStrictValue(Site site) {
  std::string item = ReadItem(site);
  if (!IsNumberText(item)) throw Failure{error::kTypeMismatch, site, name_};
  return machine::NumberValue(item);
}

// Walks a copy without blanks from left to right and accepts it only if nothing is left over. "1
// 2.5D+3" becomes "12.5D+3": two whole digits, one of fraction, one of exponent, so true. "5x"
// stops after the 5, so false.
bool IsNumberText(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (c != ' ') compact += c;
  std::size_t at = 0;
  // Steps over a run of digits and gives its length; 0 leaves the place unchanged.
  auto digits = [&] {
    std::size_t start = at;
    while (at < compact.size() && compact[at] >= '0' && compact[at] <= '9') ++at;
    return at - start;
  };
  if (at < compact.size() && (compact[at] == '+' || compact[at] == '-')) ++at;
  std::size_t whole = digits();
  std::size_t fraction = 0;
  if (at < compact.size() && compact[at] == '.') {
    ++at;
    fraction = digits();
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, while ".", "-" and an
  // empty text fail.
  if (whole + fraction == 0) return false;
  if (at < compact.size() && (compact[at] == 'E' || compact[at] == 'e' || compact[at] == 'D' || compact[at] == 'd')) {
    ++at;
    if (at < compact.size() && (compact[at] == '+' || compact[at] == '-')) ++at;
    // An exponent letter needs digits after it, so "5E" and "5E+" fail.
    if (digits() == 0) return false;
  }
  return at == compact.size();
}

void AppendLocked(platform::FileSystem& files, const std::string& name, const std::string& bytes, Site site,
                  const std::string& opening) {
  try {
    const int file = OpenOrFail(files, name, platform::Access::kAppend, platform::Share::kDenyAll, site);
    // Asked only once the lock is held, so no other node can change it before the write. It
    // decides whether opening is needed and is the length a failed write is cut back to.
    const std::int64_t size = files.Size(file);
    if (size < 0) {
      files.Close(file);  // nothing was written: the failure to report is the size
      throw Failure{error::kPathFileAccess, site, name};
    }
    WriteAndClose(files, name, file, size == 0 ? opening + bytes : bytes, size, site);
  } catch (Failure& failure) {
    // Caught by reference, so the bare throw passes on this same object with the bytes added,
    // whether the open, the size or the write failed. The bytes go in without opening.
    failure.Unwritten = bytes;
    throw;
  }
}

void WriteWhole(platform::FileSystem& files, const std::string& name, const std::string& bytes, Site site) {
  const int file = OpenOrFail(files, name, platform::Access::kCreate, platform::Share::kDenyWrite, site);
  // The open has already emptied the file, so the size to cut back to is 0: a failed write does
  // not bring the old text back.
  WriteAndClose(files, name, file, bytes, 0, site);
}

}  // namespace vinta::session
