// The lines of a list that another program wrote, read over a ByteSource with a
// cap on their length, so that no line of any length is ever held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/byte_source.h"

namespace vinta::machine {

// What a read of a line gave.
enum class LineRead {
  kLine,     // a line, without its end
  kTooLong,  // a line longer than the cap: its first cap bytes, the rest passed over
  kEnd,      // nothing is left (the end of the text, or code 26)
  kFailed,   // a read of the source failed
};

// Lines end at CR LF, LF or a CR alone; code 26 ends the text, and a last line
// needs no line end. Tabs, NULs and other control bytes are text.
class CappedLines {
 public:
  CappedLines(ByteSource& source, std::size_t cap);

  LineRead Next(std::string& line);
  // The number of the line that Next gave last, from 1.
  std::int64_t number() const { return number_; }

 private:
  bool Fill();
  // Takes the bytes up to the next line end into line while it stays within the
  // cap; true when the line end was reached.
  bool TakeRun(std::string& line);
  // Counts the line that has ended.
  LineRead LineTaken();

  ByteSource& source_;
  std::size_t cap_;
  std::vector<std::uint8_t> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::int64_t number_ = 0;
  std::size_t taken_ = 0;  // bytes of the current line so far, kept or not
  bool after_cr_ = false;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace vinta::machine
