#include "machine/video.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <type_traits>

namespace vinta::machine {

std::string Frame::Row(int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) text[column - 1] = static_cast<char>(At(row, column).character);
  return text;
}

std::string Frame::Text() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    std::string line = Row(row);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

// Snapshots copy a row's bytes straight into its cells.
static_assert(sizeof(Cell) == 2 && std::is_trivially_copyable_v<Cell>);

VideoMemory::VideoMemory() {
  for (int offset = 0; offset < kPageBytes * kPages; offset += 2) {
    bytes_[offset] = ' ';
    bytes_[offset + 1] = 7;
  }
  for (auto& slots : slots_) std::iota(slots.begin(), slots.end(), std::uint8_t{0});
}

int VideoMemory::Stored(int offset) const {
  const int page = offset / kPageBytes;
  const int within = offset % kPageBytes;
  if (within >= kRowsBytes) return offset;
  return page * kPageBytes + slots_[page][within / kRowBytes] * kRowBytes + within % kRowBytes;
}

void VideoMemory::PokeByte(int offset, std::uint8_t value) {
  if (offset >= 0 && offset < kPageBytes * kPages) bytes_[Stored(offset)] = value;
}

std::uint8_t VideoMemory::PeekByte(int offset) const {
  return offset >= 0 && offset < kPageBytes * kPages ? bytes_[Stored(offset)] : 0;
}

namespace {
bool Inside(int page, int row) {
  return page >= 0 && page < VideoMemory::kPages && row >= 1 && row <= VideoMemory::kRows;
}
bool Inside(int page, int row, int column) {
  return Inside(page, row) && column >= 1 && column <= VideoMemory::kColumns;
}
}  // namespace

Cell VideoMemory::At(int page, int row, int column) const {
  if (!Inside(page, row, column)) return Cell{};
  const std::uint8_t* cell = RowBytes(page, row) + (column - 1) * 2;
  return Cell{cell[0], cell[1]};
}

void VideoMemory::Set(int page, int row, int column, Cell cell) { Fill(page, row, column, column, cell); }

void VideoMemory::SetRun(int page, int row, int column, std::string_view characters, std::uint8_t attribute) {
  if (!Inside(page, row)) return;
  const int first = std::max(0, 1 - column);
  const int last = std::min(static_cast<int>(characters.size()), kColumns + 1 - column);
  std::uint8_t* bytes = RowBytes(page, row);
  for (int index = first; index < last; ++index) {
    std::uint8_t* cell = bytes + (column - 1 + index) * 2;
    cell[0] = static_cast<std::uint8_t>(characters[index]);
    cell[1] = attribute;
  }
}

void VideoMemory::Fill(int page, int row, int first_column, int last_column, Cell cell) {
  if (!Inside(page, row)) return;
  std::uint8_t* bytes = RowBytes(page, row);
  for (int column = std::max(first_column, 1); column <= std::min(last_column, kColumns); ++column) {
    bytes[(column - 1) * 2] = cell.character;
    bytes[(column - 1) * 2 + 1] = cell.attribute;
  }
}

void VideoMemory::MoveRows(int page, int from_row, int to_row, int rows) {
  int first = std::max({0, 1 - from_row, 1 - to_row});
  int last = std::min({rows, kRows + 1 - from_row, kRows + 1 - to_row});
  if (page < 0 || page >= kPages || first >= last || from_row == to_row) return;
  // In the order that reads every row before it is overwritten.
  const bool upwards = to_row < from_row;
  for (int step = 0; step < last - first; ++step) {
    const int index = upwards ? first + step : last - 1 - step;
    std::memcpy(RowBytes(page, to_row + index), RowBytes(page, from_row + index), kRowBytes);
  }
}

void VideoMemory::ScrollUp(int page, int top_row, int bottom_row, Cell blank) {
  if (!Inside(page, top_row) || !Inside(page, bottom_row) || top_row > bottom_row) return;
  auto& slots = slots_[page];
  std::rotate(slots.begin() + (top_row - 1), slots.begin() + top_row, slots.begin() + bottom_row);
  Fill(page, bottom_row, 1, kColumns, blank);
}

void VideoMemory::set_active_page(int page) {
  if (page >= 0 && page < kPages) active_page_ = page;
}

void VideoMemory::SetCursor(int page, int row, int column) {
  if (page < 0 || page >= kPages) return;
  cursors_[page].row = row < 1 ? 1 : (row > kRows ? kRows : row);
  cursors_[page].column = column < 1 ? 1 : (column > kColumns ? kColumns : column);
}

void VideoMemory::SetCursorShape(int start, int end) {
  cursor_start_ = start;
  cursor_end_ = end;
}

Frame VideoMemory::Snapshot(int page) const {
  Frame frame;
  for (int row = 1; row <= kRows; ++row) std::memcpy(&frame.At(row, 1), RowBytes(page, row), kRowBytes);
  frame.cursor_row = cursors_[page].row;
  frame.cursor_column = cursors_[page].column;
  frame.cursor_visible = cursor_visible_;
  return frame;
}

}  // namespace vinta::machine
