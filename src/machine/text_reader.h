// Reading the door's text files: whole lines, comma-separated items, number items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/byte_source.h"

namespace vinta::machine {

// DOS's end-of-file mark: a text ends at it, whatever follows.
inline constexpr std::uint8_t kDosEndOfFile = 26;

// What a read gave.
enum class ReadStatus {
  kOk,       // a value was read
  kEnd,      // the file (or its DOS end-of-file mark, code 26) was reached before a value
  kIoError,  // a read failed: never taken for the end of the file
};

// A buffered reader over a byte source (the caller owns it), which it asks for one
// buffer of bytes at a time. Lines end in CR LF or LF (a CR just before the end of
// the file ends the line too; any other CR is kept as text); reading stops at code 26. Lines and items longer than
// kLineCap bytes are cut there (the rest of the line or item is skipped), so
// memory never grows with the file. Every read goes on where the last one
// stopped, as BASIC's INPUT # and LINE INPUT # do on one channel.
class TextReader {
 public:
  static constexpr std::size_t kLineCap = 4096;
  explicit TextReader(ByteSource& source);

  // The rest of the current line, without its line end: the whole next line
  // when the last read ended at a line end.
  ReadStatus ReadLine(std::string& line);
  // The next item: leading blanks (space, tab) skipped; "quoted" runs to the next
  // quote, or to the line end when the quote is not closed, and anything between
  // the closing quote and the next comma is dropped; otherwise the item runs to
  // the next comma or line end, without its trailing blanks; the comma or line
  // end that ends it is consumed. A comma at the end of the file is followed by
  // one empty item.
  ReadStatus ReadItem(std::string& item);
  // The rest of the current line (after an item), or the whole next line when the
  // previous item ended its line.
  ReadStatus ReadRestOfLine(std::string& text);
  // True once nothing but the end (or code 26) is left. False after a failed
  // read, so that a loop that reads up to the end gets the failure from its next read.
  bool AtEnd();

 private:
  // What TakeLineByte gives instead of a byte once the line is over.
  static constexpr int kLineOver = -1;
  int Peek();
  int Take();
  bool Fill();
  int TakeLineByte();
  void TakeTextRun(std::string& text);
  bool StartRead(ReadStatus& status);
  ReadStatus Finish() const;
  ByteSource& source_;
  std::vector<std::uint8_t> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  static constexpr std::size_t kNotLookedFor = static_cast<std::size_t>(-1);
  std::size_t next_lf_ = kNotLookedFor;  // where the buffer's next LF is (filled_: none)
  bool ended_ = false;
  bool failed_ = false;
  bool inside_line_ = false;  // the last read stopped after a comma, not at a line end
};

}  // namespace vinta::machine
