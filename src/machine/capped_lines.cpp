/*
 * Cuts the bytes of a source into lines, one buffer at a time, keeping no more than the cap of
 * each. Next drives it: it refills a used-up buffer, lets TakeRun copy up to a line end, and goes
 * round again while a line spans buffers. Position, byte count and CR flag outlive a call, so the
 * next one resumes where it stopped.
 */
#include "machine/capped_lines.h"

#include <algorithm>

#include "machine/text_reader.h"

namespace vinta::machine {
namespace {

constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;

bool EndsLine(std::uint8_t byte) { return byte == '\n' || byte == '\r' || byte == kDosEndOfFile; }

}  // namespace

CappedLines::CappedLines(ByteSource& source, std::size_t cap) : source_(source), cap_(cap), buffer_(kBufferBytes) {}

bool CappedLines::Fill() {
  if (ended_ || failed_) return false;
  const std::optional<std::size_t> got = source_.Read(buffer_.data(), buffer_.size());
  if (!got) {
    failed_ = true;
    return false;
  }
  ended_ = *got == 0;
  position_ = 0;
  filled_ = *got;
  return !ended_;
}

bool CappedLines::TakeRun(std::string& line) {
  const auto start = buffer_.begin() + static_cast<std::ptrdiff_t>(position_);
  const auto stop = std::find_if(start, buffer_.begin() + static_cast<std::ptrdiff_t>(filled_), EndsLine);
  const auto run = static_cast<std::size_t>(stop - start);
  taken_ += run;
  // line never outgrows cap_, so the subtraction cannot wrap: with a cap of 10 and 8 bytes held, a
  // run of 5 adds 2 while taken_ reaches 13.
  line.append(start, start + static_cast<std::ptrdiff_t>(std::min(run, cap_ - line.size())));
  position_ += run;
  return position_ < filled_;
}

LineRead CappedLines::LineTaken() {
  ++number_;
  const bool too_long = taken_ > cap_;
  taken_ = 0;
  return too_long ? LineRead::kTooLong : LineRead::kLine;
}

LineRead CappedLines::Next(std::string& line) {
  line.clear();
  for (;;) {
    if (position_ == filled_ && !Fill()) break;
    // The LF of a CR LF may lie in the next buffer, so it is skipped only when the next line is
    // asked for.
    if (after_cr_) {
      after_cr_ = false;
      if (buffer_[position_] == '\n') ++position_;
      continue;
    }
    if (!TakeRun(line)) continue;
    const std::uint8_t ending = buffer_[position_];
    if (ending == kDosEndOfFile) {
      // Nothing behind the mark is ever read, however the file goes on.
      ended_ = true;
      // With the buffer emptied and ended_ set, later calls give kEnd without another read.
      filled_ = position_;
      break;
    }
    ++position_;
    after_cr_ = ending == '\r';
    return LineTaken();
  }
  if (failed_) return LineRead::kFailed;
  // A last line without a line end.
  if (taken_ > 0) return LineTaken();
  return LineRead::kEnd;
}

}  // namespace vinta::machine
