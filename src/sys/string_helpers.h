// Byte-string helpers: case-free search, blank trimming, case changes. None of them
// changes a string's length; where the meaningful text gets shorter the new length
// is returned and the caller cuts the string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vinta::sys {

// Needle (without its leading and trailing bytes of code 32 or less) occurs in
// haystack, folding only a-z/A-Z.
bool FindNoCase(std::string_view needle, std::string_view haystack);

// The text without its leading and trailing blanks.
std::string Trimmed(std::string_view text);
std::string_view WithoutOuterBlanks(std::string_view text);

// a-z to A-Z in place; every other byte is left alone.
void UpperCase(std::string& text);

// Each run of letters starts with a capital and continues in lower case.
void CapitalizeWords(std::string& text);

}  // namespace vinta::sys
