#include "machine/video.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace vinta::machine {

std::string Frame::Row(int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column)
    text[AsIndex(column - 1)] = static_cast<char>(At(row, column).character);
  return text;
}

std::string Frame::Text() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    std::string line = Row(row);
    // In an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // goes and only the newline stays.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

VideoMemory::VideoMemory() {
  for (Page& page : pages_) {
    for (Slot& slot : page.slots) {
      slot.characters.fill(' ');
      slot.attributes.fill(7);
    }
    std::iota(page.slot_of_row.begin(), page.slot_of_row.end(), std::uint8_t{0});
    for (std::size_t index = 0; index < page.beyond_rows.size(); ++index) page.beyond_rows[index] = index % 2 ? 7 : ' ';
  }
}

const std::uint8_t& VideoMemory::ByteAt(int offset) const {
  const Page& page = pages_[AsIndex(offset / kPageBytes)];
  const int within = offset % kPageBytes;
  if (within >= kRowsBytes) return page.beyond_rows[AsIndex(within - kRowsBytes)];
  const int cell = within / 2;
  const Slot& slot = SlotOf(page, cell / kColumns + 1);
  return (within % 2 ? slot.attributes : slot.characters)[AsIndex(cell % kColumns)];
}

void VideoMemory::PokeByte(int offset, std::uint8_t value) {
  if (offset >= 0 && offset < kPageBytes * kPages) ByteAt(offset) = value;
}

std::uint8_t VideoMemory::PeekByte(int offset) const {
  return offset >= 0 && offset < kPageBytes * kPages ? ByteAt(offset) : 0;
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
  const Slot& slot = RowSlot(page, row);
  return Cell{slot.characters[AsIndex(column - 1)], slot.attributes[AsIndex(column - 1)]};
}

void VideoMemory::Set(int page, int row, int column, Cell cell) { Fill(page, row, column, column, cell); }

void VideoMemory::SetRun(int page, int row, int column, std::string_view characters, std::uint8_t attribute) {
  if (!Inside(page, row)) return;
  const int first = std::max(0, 1 - column);
  const int last = std::min(static_cast<int>(characters.size()), kColumns + 1 - column);
  if (first >= last) return;
  Slot& slot = RowSlot(page, row);
  std::memcpy(&slot.characters[AsIndex(column - 1 + first)], characters.data() + first, AsIndex(last - first));
  std::memset(&slot.attributes[AsIndex(column - 1 + first)], attribute, AsIndex(last - first));
}

void VideoMemory::Fill(int page, int row, int first_column, int last_column, Cell cell) {
  first_column = std::max(first_column, 1);
  last_column = std::min(last_column, kColumns);
  if (!Inside(page, row) || first_column > last_column) return;
  Slot& slot = RowSlot(page, row);
  const std::size_t cells = AsIndex(last_column - first_column + 1);
  std::memset(&slot.characters[AsIndex(first_column - 1)], cell.character, cells);
  std::memset(&slot.attributes[AsIndex(first_column - 1)], cell.attribute, cells);
}

void VideoMemory::MoveRows(int page, int from_row, int to_row, int rows) {
  int first = std::max({0, 1 - from_row, 1 - to_row});
  int last = std::min({rows, kRows + 1 - from_row, kRows + 1 - to_row});
  if (page < 0 || page >= kPages || first >= last || from_row == to_row) return;
  // In the order that reads every row before it is overwritten.
  const bool upwards = to_row < from_row;
  for (int step = 0; step < last - first; ++step) {
    const int index = upwards ? first + step : last - 1 - step;
    RowSlot(page, to_row + index) = RowSlot(page, from_row + index);
  }
}

void VideoMemory::ScrollUp(int page, int top_row, int bottom_row, Cell blank) {
  if (!Inside(page, top_row) || !Inside(page, bottom_row) || top_row > bottom_row) return;
  auto& slots = pages_[AsIndex(page)].slot_of_row;
  std::rotate(slots.begin() + (top_row - 1), slots.begin() + top_row, slots.begin() + bottom_row);
  Fill(page, bottom_row, 1, kColumns, blank);
}

void VideoMemory::set_active_page(int page) {
  if (page >= 0 && page < kPages) active_page_ = page;
}

void VideoMemory::SetCursor(int page, int row, int column) {
  if (page < 0 || page >= kPages) return;
  cursors_[AsIndex(page)].row = row < 1 ? 1 : (row > kRows ? kRows : row);
  cursors_[AsIndex(page)].column = column < 1 ? 1 : (column > kColumns ? kColumns : column);
}

void VideoMemory::SetCursorShape(int start, int end) {
  cursor_start_ = start;
  cursor_end_ = end;
}

Frame VideoMemory::Snapshot(int page) const {
  Frame frame;
  for (int row = 1; row <= kRows; ++row) {
    const Slot& slot = RowSlot(page, row);
    for (int column = 1; column <= kColumns; ++column)
      frame.At(row, column) = Cell{slot.characters[AsIndex(column - 1)], slot.attributes[AsIndex(column - 1)]};
  }
  frame.cursor_row = cursors_[AsIndex(page)].row;
  frame.cursor_column = cursors_[AsIndex(page)].column;
  frame.cursor_visible = cursor_visible_;
  return frame;
}

}  // namespace vinta::machine
