// Turning a raw BBS list (one listing per text line, titles and notes between) into a
// searchable list: the lines whose area code is a North American one, each as a
// record of 79 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lists/board_columns.h"
#include "platform/file_system.h"
#include "session/list_scan_state.h"

namespace vinta::maintenance {

using lists::kRecordBytes;
// The area-code start columns a raw list may have: the code must fit in a record.
inline constexpr int kFirstAreaColumn = 1;
inline constexpr int kLastAreaColumn = 68;

// True when the three characters at the 1-based column of a line (columns past its
// end count as blanks), read as a number (blanks ignored, the first character that
// cannot continue a number ends it, no digits 0) and taken to the nearest whole
// number, lie in 201-919.
bool HasAreaCode(std::string_view line, int area_column);

// The conversion without any file: bytes of the raw list in, records out. A line
// ends at LF, at CR, or at CR LF; code 26 ends the list. Only the first 79 bytes of
// a line are kept, so a line of any length takes no more memory than that.
class ListConverter {
 public:
  explicit ListConverter(int area_column);

  // Takes the next bytes of the raw list and appends the records they complete.
  // False once the list has ended (code 26): later bytes are not looked at.
  bool Feed(std::string_view bytes, std::string& records);
  // Ends a last line that has no line end.
  void Finish(std::string& records);
  // Records written so far. Wider than 16 bits, so that a list of more than
  // 32,767 listings converts whole.
  std::int64_t records() const { return records_; }

 private:
  // Holds the start of a line that goes on in the next piece.
  void KeepBytes(const char* from, const char* to);
  // Ends the line whose last bytes are rest.
  void EndLine(std::string_view rest, std::string& records);
  // The record of a line, when it has an area code; readable bytes from the
  // line's start may be read, though the line may be shorter.
  void AddLine(std::string_view line, std::size_t readable, std::string& records);

  int area_column_;
  std::array<char, kRecordBytes> line_{};
  std::size_t kept_ = 0;
  const char* piece_end_ = nullptr;  // the end of the piece that Feed has been given
  bool line_started_ = false;
  bool after_cr_ = false;
  bool ended_ = false;
  std::int64_t records_ = 0;
};

// Called now and then during a conversion with the records written so far.
using ConversionProgress = std::function<void(std::int64_t records)>;

// Converts the raw list in the file raw into the searchable list in the file list.
// A raw list that is UTF-8 throughout (machine::Utf8TextCheck) is read as CP437
// first, so that each character is one byte of its record and the area-code column
// counts characters, as the sysop's editor shows them.
// The records go to a work file beside the list that replaces it only when the
// conversion is complete: a failed conversion leaves any earlier list as it was,
// and a new list never keeps records of an older, longer one. Failures are thrown
// as session::Failure at the conversion's sites, naming the raw list or the list. Returns the number of records.
std::int64_t ConvertListFile(platform::FileSystem& files, const std::string& raw, int area_column,
                             const std::string& list, const ConversionProgress& progress);

// What a conversion tells of its outcome: "1 record written", "2 records written".
std::string RecordsWrittenText(std::int64_t records);

}  // namespace vinta::maintenance
