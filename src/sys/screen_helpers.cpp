/*
 * Writes text and colours straight into video memory, where each cell is a character byte followed
 * by its attribute byte. Every write goes to the page's start plus the cell's offset, with rows
 * and columns counted from 1 and pages from 0. The cursor is neither read nor moved.
 */
#include "sys/screen_helpers.h"

namespace vinta::sys {

namespace {

constexpr int kRowBytes = machine::VideoMemory::kColumns * 2;

// The byte offset of a page's first cell; a monochrome adapter has only the one.
int PageStart(const machine::VideoMemory& video, int page) {
  return video.colour() ? page * machine::VideoMemory::kPageBytes : 0;
}

// The byte offset of a cell counted from the page start, rows wrapping freely.
int CellOffset(int row, int column) { return (row - 1) * kRowBytes + (column - 1) * 2; }

}  // namespace

int ColorAttr(int foreground, int background) {
  // Foreground 16-31 means blinking: its bit 16 moves to bit 128, so 30 on 1 gives 16 + 128 + 14 =
  // 158.
  return (background & 15) * 16 | (foreground & 16) * 8 | (foreground & 15);
}

bool IsColorDisplay(const machine::VideoMemory& video) { return video.colour(); }

void PutTextAt(machine::VideoMemory& video, std::string_view text, int row, int column, int page, int) {
  int offset = PageStart(video, page) + CellOffset(row, column);
  for (char character : text) {
    video.PokeByte(offset, static_cast<std::uint8_t>(character));
    // Skips the attribute byte, so the text takes on the colours already there.
    offset += 2;
  }
}

void PutAttrTextAt(machine::VideoMemory& video, std::string_view text, int row, int column, int attribute, int page,
                   int) {
  int offset = PageStart(video, page) + CellOffset(row, column);
  for (char character : text) {
    video.PokeByte(offset, static_cast<std::uint8_t>(character));
    video.PokeByte(offset + 1, static_cast<std::uint8_t>(attribute));
    offset += 2;
  }
}

void FillAttrRect(machine::VideoMemory& video, int top, int left, int bottom, int right, int attribute, int page, int) {
  int start = PageStart(video, page);
  // Both edges are included; a bottom above top or a right before left changes nothing.
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      video.PokeByte(start + CellOffset(row, column) + 1, static_cast<std::uint8_t>(attribute));
}

}  // namespace vinta::sys
