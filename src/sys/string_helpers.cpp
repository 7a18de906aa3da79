/*
 * Trims, searches and recases byte strings, with one blank-trimming routine behind both forms of
 * the trimmed text and the search needle.
 */
#include "sys/string_helpers.h"

#include "machine/ascii_case.h"
#include "sys/case_free_search.h"

namespace vinta::sys {
namespace {

bool IsBlank(unsigned char byte) { return byte <= 32; }

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::string_view WithoutOuterBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(machine::AsByte(text[begin]))) ++begin;
  std::size_t end = text.size();
  while (end > begin && IsBlank(machine::AsByte(text[end - 1]))) --end;
  // The view points into the caller's bytes and lives no longer than they do; for an all-blank
  // text both ends meet at its size, giving an empty view.
  return std::string_view(text.data() + begin, end - begin);
}

bool FindNoCase(std::string_view needle, std::string_view haystack) {
  const std::string_view wanted = WithoutOuterBlanks(needle);
  return FirstRecordHolding(wanted, Bytes(haystack), haystack.size(), 1) == 0;
}

std::string Trimmed(std::string_view text) { return std::string(WithoutOuterBlanks(text)); }

void UpperCase(std::string& text) {
  for (char& byte : text) byte = static_cast<char>(machine::UpperAscii(machine::AsByte(byte)));
}

void CapitalizeWords(std::string& text) {
  bool inside_word = false;
  for (char& byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (machine::IsAsciiLetter(code)) {
      byte = static_cast<char>(inside_word ? code | 0x20 : code & ~0x20);
      inside_word = true;
    } else {
      // Anything but a letter ends the word: "o'neil" becomes "O'Neil", the n cleared of bit 0x20
      // (0x6E to 0x4E).
      inside_word = false;
    }
  }
}

}  // namespace vinta::sys
