// Direct writes into the local screen's video memory, colour attributes and the
// local key poll, for the maintenance screens and the sysop's keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/keyboard.h"
#include "machine/video.h"

namespace vinta::sys {

// attribute = the cell attribute of a foreground 0-31 (16-31 blinking) on a
// background 0-15; the background's bit 3 lands in the blink bit.
void ColorAttr(std::int16_t foreground, std::int16_t background, std::int16_t& attribute);

// result -1 on a colour display, 0 on a monochrome one (video mode 7).
void IsColorDisplay(const machine::VideoMemory& video, std::int16_t& result);

// The waiting key without waiting: kind 0 and key 0 when none, kind 1 with the
// character code, kind 2 with the scan code of an extended key.
void PollKey(machine::Keyboard& keyboard, std::int16_t& key, std::int16_t& kind);

// The writers below take a no-wait flag that on the adapters they were made for
// skipped the wait for the horizontal retrace. Memory-backed video shows no snow,
// so every write is immediate and the flag has no effect.

// Writes the characters of text from row, column (1-based) on, keeping the cells'
// attributes. Text past the end of a row continues on the next row. A monochrome
// display has one page only, so page is ignored there.
void PutTextAt(machine::VideoMemory& video, std::string_view text, std::int16_t row, std::int16_t column,
               std::int16_t page, std::int16_t no_wait);

// As PutTextAt, each character written with the given attribute.
void PutAttrTextAt(machine::VideoMemory& video, std::string_view text, std::int16_t row, std::int16_t column,
                   std::int16_t attribute, std::int16_t page, std::int16_t no_wait);

// Sets the attribute of every cell of rows top..bottom, columns left..right
// (1-based, inclusive), keeping the characters. Rows are 160 bytes and pages 4096
// bytes here whatever the display; page is ignored on a monochrome display.
void FillAttrRect(machine::VideoMemory& video, std::int16_t top, std::int16_t left, std::int16_t bottom,
                  std::int16_t right, std::int16_t attribute, std::int16_t page, std::int16_t no_wait);

}  // namespace vinta::sys
