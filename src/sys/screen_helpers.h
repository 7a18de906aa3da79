// Direct writes into the local screen's video memory and its colour attributes,
// for the maintenance screens.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/video.h"

namespace vinta::sys {

// The cell attribute of a foreground 0-31 (16-31 blinking) on a background 0-15;
// the background's bit 3 lands in the blink bit.
int ColorAttr(int foreground, int background);

// A colour display, not a monochrome one (video mode 7).
bool IsColorDisplay(const machine::VideoMemory& video);

// The writers below take a no-wait flag that on the adapters they were made for
// skipped the wait for the horizontal retrace. Memory-backed video shows no snow,
// so every write is immediate and the flag has no effect.

// Writes the characters of text from row, column (1-based) on, keeping the cells'
// attributes. Text past the end of a row continues on the next row. A monochrome
// display has one page only, so page is ignored there.
void PutTextAt(machine::VideoMemory& video, std::string_view text, int row, int column, int page, int no_wait);

// As PutTextAt, each character written with the given attribute.
void PutAttrTextAt(machine::VideoMemory& video, std::string_view text, int row, int column, int attribute, int page,
                   int no_wait);

// Sets the attribute of every cell of rows top..bottom, columns left..right
// (1-based, inclusive), keeping the characters. Rows are 160 bytes and pages 4096
// bytes here whatever the display; page is ignored on a monochrome display.
void FillAttrRect(machine::VideoMemory& video, int top, int left, int bottom, int right, int attribute, int page,
                  int no_wait);

}  // namespace vinta::sys
