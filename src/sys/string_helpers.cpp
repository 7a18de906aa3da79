#include "sys/string_helpers.h"

#include <cstring>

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
  return std::string_view(text.data() + begin, end - begin);
}

bool FindNoCase(std::string_view needle, std::string_view haystack) {
  const std::string_view wanted = WithoutOuterBlanks(needle);
  return FirstRecordHolding(wanted, Bytes(haystack), haystack.size(), 1) == 0;
}

std::size_t TrimBlanks(std::string& text, int mode) {
  std::size_t count = text.size();
  if (mode & 2) {
    while (count > 0 && IsBlank(machine::AsByte(text[count - 1]))) --count;
  }
  if ((mode & 1) && count > 0) {
    std::size_t skipped = 0;
    while (skipped < count && IsBlank(machine::AsByte(text[skipped]))) ++skipped;
    count -= skipped;
    if (skipped > 0) std::memmove(text.data(), text.data() + skipped, count);
  }
  return count;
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
      inside_word = false;
    }
  }
}

}  // namespace vinta::sys
