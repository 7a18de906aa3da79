// The local screen: the video memory of a colour text adapter, held in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "machine/as_index.h"

namespace vinta::machine {

// One character cell: a code page 437 character and its attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 7;
  bool operator==(const Cell&) const = default;
};

// What one display page shows: the cells and the cursor.
struct Frame {
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  std::array<Cell, std::size_t{kRows} * kColumns> cells{};
  int cursor_row = 1;     // 1-based
  int cursor_column = 1;  // 1-based
  bool cursor_visible = true;
  Cell& At(int row, int column) { return cells[AsIndex((row - 1) * kColumns + (column - 1))]; }
  const Cell& At(int row, int column) const { return cells[AsIndex((row - 1) * kColumns + (column - 1))]; }
  // The characters of the page, one line per row, trailing blanks dropped.
  std::string Text() const;
  // One row's characters, 80 of them.
  std::string Row(int row) const;
  bool operator==(const Frame&) const = default;
};

// Video memory with its BIOS state: eight pages of 4096 bytes (character, attribute
// pairs, row-major), the active page, each page's cursor, the cursor shape.
//
// Each page keeps its rows in slots through a map from row to slot, so that a
// scroll turns the map and blanks one row instead of moving the rows' bytes; every
// reader (bytes, cells, snapshots) sees the page in the BIOS layout, as if the
// rows had been moved.
class VideoMemory {
 public:
  static constexpr int kColumns = Frame::kColumns;
  static constexpr int kRows = Frame::kRows;
  static constexpr int kPageBytes = 4096;
  static constexpr int kPages = 8;

  VideoMemory();

  // Raw byte access for the direct writers; offsets outside the memory are ignored.
  void PokeByte(int offset, std::uint8_t value);
  std::uint8_t PeekByte(int offset) const;

  Cell At(int page, int row, int column) const;
  void Set(int page, int row, int column, Cell cell);
  // Writes characters in one attribute from column on along the row, as Set would
  // one cell after another: the cells outside the page are left out.
  void SetRun(int page, int row, int column, std::string_view characters, std::uint8_t attribute);
  // Sets the cells of one row from first_column to last_column (clipped to the page).
  void Fill(int page, int row, int first_column, int last_column, Cell cell);
  // Copies rows whole cells at once (the ranges may overlap); rows outside the page
  // are left out.
  void MoveRows(int page, int from_row, int to_row, int rows);
  // Moves rows top_row+1 to bottom_row up by one and fills bottom_row with blank;
  // the rows outside that range keep their places. The cost is one row's cells.
  void ScrollUp(int page, int top_row, int bottom_row, Cell blank);

  int active_page() const { return active_page_; }
  void set_active_page(int page);
  // True for a colour adapter (video mode 3), false for monochrome (mode 7).
  bool colour() const { return colour_; }
  void set_colour(bool colour) { colour_ = colour; }

  int cursor_row(int page) const { return cursors_[AsIndex(page)].row; }
  int cursor_column(int page) const { return cursors_[AsIndex(page)].column; }
  void SetCursor(int page, int row, int column);
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool visible) { cursor_visible_ = visible; }
  // Cursor shape as start and end scan lines (insert and overwrite shapes differ).
  int cursor_start() const { return cursor_start_; }
  int cursor_end() const { return cursor_end_; }
  void SetCursorShape(int start, int end);

  // The page as the display shows it.
  Frame Snapshot(int page) const;
  Frame Snapshot() const { return Snapshot(active_page_); }

 private:
  struct Cursor {
    int row = 1;
    int column = 1;
  };
  // One row's characters and attributes, each in a plane of its own, so that a run
  // of characters in one colour is one copy and one fill.
  struct Slot {
    std::array<std::uint8_t, kColumns> characters;
    std::array<std::uint8_t, kColumns> attributes;
  };
  // The bytes of a page's rows in the BIOS layout end here.
  static constexpr int kRowsBytes = kRows * kColumns * 2;
  struct Page {
    std::array<Slot, kRows> slots;
    std::array<std::uint8_t, kRows> slot_of_row;                    // row 1 first
    std::array<std::uint8_t, kPageBytes - kRowsBytes> beyond_rows;  // never shown
  };
  static Slot& SlotOf(Page& page, int row) { return page.slots[page.slot_of_row[AsIndex(row - 1)]]; }
  static const Slot& SlotOf(const Page& page, int row) { return page.slots[page.slot_of_row[AsIndex(row - 1)]]; }
  Slot& RowSlot(int page, int row) { return SlotOf(pages_[AsIndex(page)], row); }
  const Slot& RowSlot(int page, int row) const { return SlotOf(pages_[AsIndex(page)], row); }
  // Where the byte at an offset of the BIOS layout is kept (the offset is inside
  // the memory).
  const std::uint8_t& ByteAt(int offset) const;
  std::uint8_t& ByteAt(int offset) { return const_cast<std::uint8_t&>(std::as_const(*this).ByteAt(offset)); }

  std::array<Page, kPages> pages_;
  std::array<Cursor, kPages> cursors_{};
  int active_page_ = 0;
  bool colour_ = true;
  bool cursor_visible_ = true;
  int cursor_start_ = 6;
  int cursor_end_ = 7;
};

}  // namespace vinta::machine
