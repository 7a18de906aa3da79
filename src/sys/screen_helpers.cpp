#include "sys/screen_helpers.h"

namespace vinta::sys {

namespace {

constexpr int kRowBytes = machine::VideoMemory::kColumns * 2;

// The byte offset of a page's first cell; a monochrome adapter has only the one.
int PageStart(const machine::VideoMemory& video, std::int16_t page) {
  return video.colour() ? page * machine::VideoMemory::kPageBytes : 0;
}

// The byte offset of a cell counted from the page start, rows wrapping freely.
int CellOffset(int row, int column) { return (row - 1) * kRowBytes + (column - 1) * 2; }

}  // namespace

void ColorAttr(std::int16_t foreground, std::int16_t background, std::int16_t& attribute) {
  attribute = static_cast<std::int16_t>((background & 15) * 16 | (foreground & 16) * 8 | (foreground & 15));
}

void IsColorDisplay(const machine::VideoMemory& video, std::int16_t& result) { result = video.colour() ? -1 : 0; }

void PollKey(machine::Keyboard& keyboard, std::int16_t& key, std::int16_t& kind) {
  machine::PcKey polled = keyboard.Poll();
  if (polled.kind != machine::KeyKind::kCharacter && polled.kind != machine::KeyKind::kExtended) {
    key = 0;
    kind = 0;
    return;
  }
  key = static_cast<std::int16_t>(polled.code);
  kind = static_cast<std::int16_t>(polled.kind);
}

void PutTextAt(machine::VideoMemory& video, std::string_view text, std::int16_t row, std::int16_t column,
               std::int16_t page, std::int16_t) {
  int offset = PageStart(video, page) + CellOffset(row, column);
  for (char character : text) {
    video.PokeByte(offset, static_cast<std::uint8_t>(character));
    offset += 2;
  }
}

void PutAttrTextAt(machine::VideoMemory& video, std::string_view text, std::int16_t row, std::int16_t column,
                   std::int16_t attribute, std::int16_t page, std::int16_t) {
  int offset = PageStart(video, page) + CellOffset(row, column);
  for (char character : text) {
    video.PokeByte(offset, static_cast<std::uint8_t>(character));
    video.PokeByte(offset + 1, static_cast<std::uint8_t>(attribute));
    offset += 2;
  }
}

void FillAttrRect(machine::VideoMemory& video, std::int16_t top, std::int16_t left, std::int16_t bottom,
                  std::int16_t right, std::int16_t attribute, std::int16_t page, std::int16_t) {
  int start = PageStart(video, page);
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      video.PokeByte(start + CellOffset(row, column) + 1, static_cast<std::uint8_t>(attribute));
}

}  // namespace vinta::sys
