#include "machine/number_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace vinta::machine {
namespace {

constexpr int kExponentCap = 100000;  // far past any double; keeps the sum from overflowing

// The text without the blanks that VAL skips wherever they stand.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  int Peek() {
    while (position_ < text_.size() && IsSkipped(text_[position_])) ++position_;
    return position_ < text_.size() ? static_cast<unsigned char>(text_[position_]) : -1;
  }
  void Skip() { ++position_; }
  bool TakeIf(char wanted) {
    if (Peek() != wanted) return false;
    Skip();
    return true;
  }
  bool PeekDigit() {
    const int next = Peek();
    return next >= '0' && next <= '9';
  }
  int TakeDigit() {
    const int digit = Peek() - '0';
    Skip();
    return digit;
  }

 private:
  static bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
  std::string_view text_;
  std::size_t position_ = 0;
};

// The decimal exponent after E or D, 0 when no digit follows.
int ReadExponent(NumberScanner& scanner) {
  const int marker = scanner.Peek();
  if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return 0;
  scanner.Skip();
  const bool negative = scanner.TakeIf('-');
  if (!negative) scanner.TakeIf('+');
  int exponent = 0;
  while (scanner.PeekDigit()) {
    exponent = std::min(exponent * 10 + scanner.TakeDigit(), kExponentCap);
  }
  return negative ? -exponent : exponent;
}

}  // namespace

double NumberValue(std::string_view text) {
  NumberScanner scanner(text);
  const bool negative = scanner.TakeIf('-');
  if (!negative) scanner.TakeIf('+');
  // The value is 0.<digits> times ten to the power magnitude, so that a number of
  // any length ends up in one short conversion that cannot fail on its length.
  std::string digits = "0.";
  long magnitude = 0;
  bool significant = false;  // a digit other than a leading zero came
  while (scanner.PeekDigit()) {
    const int digit = scanner.TakeDigit();
    significant = significant || digit != 0;
    if (!significant) continue;
    digits += static_cast<char>('0' + digit);
    ++magnitude;
  }
  if (scanner.TakeIf('.')) {
    while (scanner.PeekDigit()) {
      const int digit = scanner.TakeDigit();
      significant = significant || digit != 0;
      if (significant) {
        digits += static_cast<char>('0' + digit);
      } else {
        --magnitude;
      }
    }
  }
  if (!significant) return 0;
  magnitude += ReadExponent(scanner);
  digits += 'e';
  digits += std::to_string(magnitude);
  double value = 0;
  const std::from_chars_result parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (parsed.ec == std::errc::result_out_of_range) {
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

bool RoundToInt16(double value, std::int16_t& result) {
  if (!std::isfinite(value)) return false;
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = fraction > 0.5 ? below + 1 : below;
  if (fraction == 0.5 && std::fmod(below, 2.0) != 0) rounded = below + 1;
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max()) {
    return false;
  }
  result = static_cast<std::int16_t>(rounded);
  return true;
}

}  // namespace vinta::machine
