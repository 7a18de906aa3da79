#include "machine/text_reader.h"

#include <algorithm>
#include <cstring>

namespace vinta::machine {
namespace {

constexpr std::size_t kBufferBytes = std::size_t{16} * 1024;

bool IsBlank(int byte) { return byte == ' ' || byte == '\t'; }

void Keep(std::string& text, int byte) {
  if (text.size() < TextReader::kLineCap) text.push_back(static_cast<char>(byte));
}

void DropTrailingBlanks(std::string& text) {
  while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back()))) text.pop_back();
}

}  // namespace

TextReader::TextReader(ByteSource& source) : source_(source), buffer_(kBufferBytes) {}

bool TextReader::Fill() {
  if (ended_ || failed_) return false;
  const std::optional<std::size_t> got = source_.Read(buffer_.data(), buffer_.size());
  if (!got) {
    failed_ = true;
    return false;
  }
  if (*got == 0) {
    ended_ = true;
    return false;
  }
  position_ = 0;
  filled_ = *got;
  next_lf_ = kNotLookedFor;
  return true;
}

// The next byte without taking it; -1 at the end, at code 26 or after a failure.
int TextReader::Peek() {
  if (position_ == filled_ && !Fill()) return -1;
  const int byte = buffer_[position_];
  if (byte == kDosEndOfFile) {
    // Nothing behind the mark is ever read, however the file goes on.
    ended_ = true;
    filled_ = position_;
    return -1;
  }
  return byte;
}

int TextReader::Take() {
  const int byte = Peek();
  if (byte >= 0) ++position_;
  return byte;
}

bool TextReader::AtEnd() { return Peek() < 0 && !failed_; }

// The next byte of the current line, or kLineOver once its line end has been
// consumed or the file is over.
int TextReader::TakeLineByte() {
  const int byte = Take();
  if (byte == '\r') {
    const int next = Peek();
    if (next == '\n') Take();
    if (next != '\n' && next >= 0) return byte;  // a CR inside a line is text
  } else if (byte >= 0 && byte != '\n') {
    return byte;
  }
  inside_line_ = false;
  return kLineOver;
}

// Starts a read; false, with the status to give, when nothing is left to read.
// A comma just before the end still leaves one (empty) value to read.
bool TextReader::StartRead(ReadStatus& status) {
  if (Peek() < 0 && !inside_line_) {
    status = failed_ ? ReadStatus::kIoError : ReadStatus::kEnd;
    return false;
  }
  inside_line_ = true;
  return true;
}

ReadStatus TextReader::Finish() const { return failed_ ? ReadStatus::kIoError : ReadStatus::kOk; }

// Takes the buffered bytes up to the next CR, LF or code 26 at once: a plain
// list is read a line at a time, and byte by byte its reading cost more than
// sending it.
void TextReader::TakeTextRun(std::string& text) {
  // The next LF is looked for again only once it is passed, so that a file of
  // CR-ended lines is not searched to its buffer's end for every one of them.
  if (next_lf_ == kNotLookedFor || next_lf_ < position_) {
    const void* lf = std::memchr(buffer_.data() + position_, '\n', filled_ - position_);
    next_lf_ =
        lf == nullptr ? filled_ : static_cast<std::size_t>(static_cast<const std::uint8_t*>(lf) - buffer_.data());
  }
  const std::uint8_t* start = buffer_.data() + position_;
  std::size_t run = std::min(next_lf_, filled_) - position_;
  for (const int stop : {static_cast<int>('\r'), static_cast<int>(kDosEndOfFile)}) {
    const void* found = std::memchr(start, stop, run);
    if (found != nullptr) run = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - start);
  }
  const std::size_t room = kLineCap - std::min(text.size(), kLineCap);
  text.append(reinterpret_cast<const char*>(start), std::min(run, room));
  position_ += run;
}

ReadStatus TextReader::ReadLine(std::string& line) {
  line.clear();
  ReadStatus status;
  if (!StartRead(status)) return status;
  for (;;) {
    TakeTextRun(line);
    const int byte = TakeLineByte();
    if (byte == kLineOver) break;
    Keep(line, byte);
  }
  return Finish();
}

ReadStatus TextReader::ReadRestOfLine(std::string& text) { return ReadLine(text); }

ReadStatus TextReader::ReadItem(std::string& item) {
  item.clear();
  ReadStatus status;
  if (!StartRead(status)) return status;
  while (IsBlank(Peek())) Take();
  if (Peek() == '"') {
    Take();
    int byte = TakeLineByte();
    for (; byte != kLineOver && byte != '"'; byte = TakeLineByte()) Keep(item, byte);
    while (byte != kLineOver && byte != ',') byte = TakeLineByte();
    return Finish();
  }
  for (int byte = TakeLineByte(); byte != kLineOver && byte != ','; byte = TakeLineByte()) {
    Keep(item, byte);
  }
  DropTrailingBlanks(item);
  return Finish();
}

}  // namespace vinta::machine
