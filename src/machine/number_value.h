// Numbers read from text the way BASIC's VAL reads them: typed answers and number items.
#pragma once

#include <cstdint>
#include <string_view>

namespace vinta::machine {

// The value of a text as the door reads typed numbers and number items: blanks
// are ignored, an optional sign, digits with an optional fraction and exponent
// (E or D); the first character that cannot continue the number ends it; no
// digits give 0. Too large a value is infinite, too small a one 0.
double NumberValue(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour, as a 16-bit signed
// integer. False (value untouched) when the result does not fit: an overflow.
bool RoundToInt16(double value, std::int16_t& result);

}  // namespace vinta::machine
