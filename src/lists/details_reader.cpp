/*
 * Hands out a details file entry by entry: Next takes lines from NextLine, which calls Fill once
 * the lines of the held block are used up. Fill moves the unfinished tail to the front, reads
 * behind it and splits the whole lines anew, so earlier views no longer hold. The first call of
 * Next also takes the header, before any entry.
 */
#include "lists/details_reader.h"

#include <algorithm>

#include "lists/internet_board.h"

namespace vinta::lists {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

}  // namespace

DetailsReader::DetailsReader(machine::ByteSource& source) : source_(source), block_(kBlockBytes) {}

std::size_t DetailsReader::WholeLinesEnd() const {
  if (ended_) return held_;
  std::size_t end = held_;
  // With "ab\r\ncd\r" held, end goes from 7 to 6 and back to 4, so "cd\r" waits for the next
  // block.
  if (end > 0 && block_[end - 1] == '\r') --end;
  while (end > 0 && block_[end - 1] != '\n' && block_[end - 1] != '\r') --end;
  return end;
}

bool DetailsReader::Fill() {
  // The line that the last block ended in goes to the front; a line longer than
  // the block makes it larger.
  std::copy(block_.begin() + static_cast<std::ptrdiff_t>(complete_),
            block_.begin() + static_cast<std::ptrdiff_t>(held_), block_.begin());
  held_ -= complete_;
  // Full without one whole line: the block has to grow, as a read into no room would return 0 and
  // pass for the end of the source.
  if (held_ == block_.size()) block_.resize(block_.size() * 2);
  const std::optional<std::size_t> got =
      source_.Read(reinterpret_cast<std::uint8_t*>(block_.data() + held_), block_.size() - held_);
  if (!got) {
    failed_ = true;
    return false;
  }
  ended_ = *got == 0;
  held_ += *got;
  complete_ = WholeLinesEnd();
  lines_ = TextLines(std::string_view(block_.data(), complete_));
  next_line_ = 0;
  return true;
}

bool DetailsReader::NextLine(std::string_view& line) {
  while (next_line_ == lines_.size()) {
    if (ended_ || failed_ || !Fill()) return false;
  }
  line = lines_[next_line_++];
  ++line_number_;
  return true;
}

DetailsReader::Read DetailsReader::Next(DetailsView& entry) {
  std::string_view line;
  if (line_number_ == 0) {
    const bool header = NextLine(line);
    if (failed_) return Read::kFailed;
    damage_ = DetailsHeaderDamage(header ? line : "");
    if (!damage_.empty()) return Read::kDamaged;
  }
  if (!NextLine(line)) return failed_ ? Read::kFailed : Read::kEnd;
  const std::string why = ReadDetailsEntry(line, entry, unescaped_);
  if (!why.empty()) {
    damage_ = DetailsLineDamage(line_number_, why);
    return Read::kDamaged;
  }
  ++entries_;
  return Read::kEntry;
}

}  // namespace vinta::lists
