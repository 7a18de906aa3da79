#include "maintenance/list_converter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "machine/number_value.h"
#include "machine/text_reader.h"
#include "machine/utf8_text.h"
#include "maintenance/work_file.h"
#include "platform/descriptor.h"
#include "platform/file_byte_source.h"
#include "search/area_codes.h"
#include "session/jump.h"
#include "session/text_file.h"

namespace vinta::maintenance {
namespace {

using session::Failure;
using session::Site;

constexpr char kEndMark = machine::kDosEndOfFile;
// A read of this size produces at most 20 times as many record bytes (a line of
// "201" and its LF becomes 79 bytes), so the record buffer stays small.
constexpr std::size_t kReadBytes = std::size_t{64} * 1024;
constexpr std::size_t kWriteBytes = std::size_t{1024} * 1024;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// The area-code columns read as the door reads typed numbers.
bool IsAreaCodeNumber(std::string_view code) {
  std::int16_t value = 0;
  if (!machine::RoundToInt16(machine::NumberValue(code), value)) return false;
  return search::IsListedAreaCode(value);
}

bool EndsLine(char byte) { return byte == '\n' || byte == '\r' || byte == kEndMark; }

// The first byte below 32 (every line end is one) in [at, end), or end. Eight
// bytes are tested at once, so the scan runs at memory speed on lists of any size
// and on every processor: sixteen at a time with SSE2 gained 2% on a 79 MB list.
const char* FindControl(const char* at, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  while (end - at >= 8) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    // Sets a byte's high bit where a byte is below 32 (exact for the first one).
    std::uint64_t below = (word - kOnes * 32) & ~word & kHighBits;
    if (below != 0) {
      if constexpr (std::endian::native == std::endian::little) return at + std::countr_zero(below) / 8;
      break;
    }
    at += 8;
  }
  while (at < end && static_cast<unsigned char>(*at) >= 32) ++at;
  return at;
}

// The next line end (or end mark) in [at, end), or end; tabs, NULs and the other
// control bytes are text.
const char* FindLineEnd(const char* at, const char* end) {
  for (;;) {
    at = FindControl(at, end);
    if (at == end || EndsLine(*at)) return at;
    ++at;
  }
}

// Writes the records to the work file of list.
void WriteRecords(platform::Descriptor& output, const std::string& list, std::string& records) {
  if (!output.WriteAll(records)) throw Failure{session::error::kPathFileAccess, Site::kWriteList, list};
  records.clear();
}

// What one reading of the raw list is about.
struct Pass {
  const std::string& raw;
  const std::string& list;
  int area_column;
  const ConversionProgress& progress;
};

// Reads the raw list's text into the work file, from where both stand, and gives
// the number of records; check, when given, looks at the same bytes as they come.
std::int64_t ConvertPass(const Pass& pass, machine::ByteSource& text, machine::Utf8TextCheck* check,
                         platform::Descriptor& output) {
  ListConverter converter(pass.area_column);
  std::vector<std::uint8_t> buffer(kReadBytes);
  std::string records;
  records.reserve(kWriteBytes + kReadBytes * 20);
  for (bool more = true; more;) {
    const std::optional<std::size_t> got = text.Read(buffer.data(), buffer.size());
    if (!got) throw Failure{session::error::kPathFileAccess, Site::kReadRawList, pass.raw};
    if (*got == 0) {
      converter.Finish(records);
      more = false;
    } else {
      if (check != nullptr) check->Feed(buffer.data(), *got);
      more = converter.Feed(std::string_view(reinterpret_cast<const char*>(buffer.data()), *got), records);
    }
    if (records.size() >= kWriteBytes) WriteRecords(output, pass.list, records);
    if (pass.progress) pass.progress(converter.records());
  }
  WriteRecords(output, pass.list, records);
  return converter.records();
}

}  // namespace

bool HasAreaCode(std::string_view line, int area_column) {
  std::size_t start = static_cast<std::size_t>(area_column - 1);
  std::string_view code = start < line.size() ? line.substr(start, 3) : std::string_view{};
  // Three digits, as nearly every listing has, need none of the general reading.
  if (code.size() == 3 && IsDigit(code[0]) && IsDigit(code[1]) && IsDigit(code[2])) {
    int number = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    return search::IsListedAreaCode(number);
  }
  return IsAreaCodeNumber(code);
}

ListConverter::ListConverter(int area_column) : area_column_(area_column) {}

// EndLine and AddLine run once for each line of lists of a million: inlined into
// Feed, they cost no calls.
[[gnu::always_inline]] inline void ListConverter::EndLine(std::string_view rest, std::string& records) {
  // A line that lies whole in one piece of the list is taken from there directly.
  if (!line_started_) {
    AddLine(rest, static_cast<std::size_t>(piece_end_ - rest.data()), records);
    return;
  }
  KeepBytes(rest.data(), rest.data() + rest.size());
  AddLine(std::string_view(line_.data(), kept_), line_.size(), records);
  kept_ = 0;
  line_started_ = false;
}

[[gnu::always_inline]] inline void ListConverter::AddLine(std::string_view line, std::size_t readable,
                                                          std::string& records) {
  std::string_view head = line.substr(0, kRecordBytes);
  if (!HasAreaCode(head, area_column_)) return;
  // A copy of a fixed size is a few moves, where one of a varying size is a slow
  // string instruction: the record is copied whole where the bytes are there, and
  // what lies past the line's end is blanked in place.
  if (readable < kRecordBytes) {
    records.append(head);
    records.append(kRecordBytes - head.size(), ' ');
  } else {
    const std::size_t start = records.size();
    records.append(head.data(), kRecordBytes);
    for (std::size_t blank = start + head.size(); blank < records.size(); ++blank) records[blank] = ' ';
  }
  ++records_;
}

bool ListConverter::Feed(std::string_view bytes, std::string& records) {
  if (ended_) return false;
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  piece_end_ = end;
  while (at < end) {
    if (after_cr_) {
      after_cr_ = false;
      if (*at == '\n') {
        ++at;
        continue;
      }
    }
    const char* stop = FindLineEnd(at, end);
    if (stop == end) {
      KeepBytes(at, end);
      break;
    }
    EndLine(std::string_view(at, static_cast<std::size_t>(stop - at)), records);
    char ending = *stop;
    at = stop + 1;
    if (ending == kEndMark) {
      ended_ = true;
      return false;
    }
    after_cr_ = ending == '\r';
  }
  return true;
}

void ListConverter::Finish(std::string& records) {
  if (line_started_) EndLine({}, records);
}

void ListConverter::KeepBytes(const char* from, const char* to) {
  if (from == to) return;
  line_started_ = true;
  std::size_t count = std::min(static_cast<std::size_t>(to - from), kRecordBytes - kept_);
  std::memcpy(line_.data() + kept_, from, count);
  kept_ += count;
}

std::int64_t ConvertListFile(platform::FileSystem& files, const std::string& raw, int area_column,
                             const std::string& list, const ConversionProgress& progress) {
  platform::Descriptor input(
      session::OpenOrFail(files, raw, platform::Access::kRead, platform::Share::kDenyNone, Site::kOpenRawList));
  std::string work_name;
  platform::Descriptor output(CreateWorkFile(files, list, work_name));
  WorkFile work(files, work_name);

  platform::FileByteSource raw_bytes(files, input.get());
  machine::Utf8TextCheck check;
  const Pass pass{raw, list, area_column, progress};
  std::int64_t records = ConvertPass(pass, raw_bytes, &check, output);
  // Most lists are CP437 or ASCII and are read once; a UTF-8 one is read again from
  // the start, as CP437, over the records of the first reading.
  if (check.IsUtf8()) {
    if (files.Rewind(input.get()) != 0) throw Failure{session::error::kPathFileAccess, Site::kReadRawList, raw};
    if (files.Truncate(output.get(), 0) != 0 || files.Rewind(output.get()) != 0) {
      throw Failure{session::error::kPathFileAccess, Site::kWriteList, list};
    }
    machine::Cp437FromUtf8 cp437(raw_bytes);
    records = ConvertPass(pass, cp437, nullptr, output);
  }
  if (!output.Close()) throw Failure{session::error::kPathFileAccess, Site::kWriteList, list};
  work.BecomeList(list);
  return records;
}

std::string RecordsWrittenText(std::int64_t records) {
  return std::to_string(records) + (records == 1 ? " record written" : " records written");
}

}  // namespace vinta::maintenance
