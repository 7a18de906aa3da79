/*
 * Keeps a text screen as one flat byte array of character and attribute pairs, and copies a page
 * out as a Frame. Raw pokes and cell writes land in the same bytes, so either shows in the next
 * Snapshot. Rows and columns count from 1, pages and byte offsets from 0.
 */
#include "machine/video.h"

#include <algorithm>
#include <cstring>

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
    // In an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // goes and only the newline stays.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

VideoMemory::VideoMemory() {
  // The 25 x 80 cells take 4000 of a page's 4096 bytes; the 96 left over are filled too.
  for (int offset = 0; offset < kPageBytes * kPages; offset += 2) {
    bytes_[offset] = ' ';
    bytes_[offset + 1] = 7;
  }
}

void VideoMemory::PokeByte(int offset, std::uint8_t value) {
  if (offset >= 0 && offset < kPageBytes * kPages) bytes_[offset] = value;
}

std::uint8_t VideoMemory::PeekByte(int offset) const {
  return offset >= 0 && offset < kPageBytes * kPages ? bytes_[offset] : 0;
}

namespace {
int CellOffset(int page, int row, int column) {
  // Page 1, row 2, column 3 gives 4096 + (80 + 2) * 2 = 4260.
  return page * VideoMemory::kPageBytes + ((row - 1) * VideoMemory::kColumns + (column - 1)) * 2;
}
bool Inside(int page, int row, int column) {
  return page >= 0 && page < VideoMemory::kPages && row >= 1 && row <= VideoMemory::kRows &&
         column >= 1 && column <= VideoMemory::kColumns;
}
}  // namespace

Cell VideoMemory::At(int page, int row, int column) const {
  if (!Inside(page, row, column)) return Cell{};
  int offset = CellOffset(page, row, column);
  return Cell{bytes_[offset], bytes_[offset + 1]};
}

void VideoMemory::Set(int page, int row, int column, Cell cell) {
  if (!Inside(page, row, column)) return;
  int offset = CellOffset(page, row, column);
  bytes_[offset] = cell.character;
  bytes_[offset + 1] = cell.attribute;
}

void VideoMemory::MoveRows(int page, int from_row, int to_row, int rows) {
  // Keeps the steps whose source and target rows both lie on the page. From row 2 to row 1 with 25
  // rows gives first 0 and last 24: rows 2 to 25 move up and row 25 keeps its cells.
  int first = std::max({0, 1 - from_row, 1 - to_row});
  int last = std::min({rows, kRows + 1 - from_row, kRows + 1 - to_row});
  if (page < 0 || page >= kPages || first >= last) return;
  std::memmove(&bytes_[CellOffset(page, to_row + first, 1)], &bytes_[CellOffset(page, from_row + first, 1)],
               static_cast<std::size_t>(last - first) * kColumns * 2);
}

void VideoMemory::set_active_page(int page) {
  if (page >= 0 && page < kPages) active_page_ = page;
}

void VideoMemory::SetCursor(int page, int row, int column) {
  if (page < 0 || page >= kPages) return;
  // Unlike Set, which drops a position off the page, this clamps it to the nearest edge.
  cursors_[page].row = row < 1 ? 1 : (row > kRows ? kRows : row);
  cursors_[page].column = column < 1 ? 1 : (column > kColumns ? kColumns : column);
}

void VideoMemory::SetCursorShape(int start, int end) {
  cursor_start_ = start;
  cursor_end_ = end;
}

// The page must be 0 to 7, as cursors_ is indexed without a check.
Frame VideoMemory::Snapshot(int page) const {
  Frame frame;
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) frame.At(row, column) = At(page, row, column);
  frame.cursor_row = cursors_[page].row;
  frame.cursor_column = cursors_[page].column;
  frame.cursor_visible = cursor_visible_;
  return frame;
}

}  // namespace vinta::machine
