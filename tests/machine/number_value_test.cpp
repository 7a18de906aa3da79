/*
 * Checks the two steps from text to a 16-bit integer: NumberValue reads the longest number at the
 * start of a text, and RoundToInt16 rounds a double and tells whether it fits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "machine/number_value.h"

namespace vinta::machine {
namespace {

TEST(NumberValue, ReadsTextAsBasicDoes) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    std::string text;
    double expected;
  };
  // Blanks are skipped even inside a number, and D works like E. In the last case the 1 is the
  // 401st decimal, so the value is 10 to the power 500 - 401 = 99, though neither part fits a
  // double alone.
  const Case cases[] = {
      {"", 0},           {"12", 12},           {" 1 2 ", 12},      {"-3.5", -3.5},
      {"+4", 4},         {"- 5", -5},          {"--5", 0},         {"1e3", 1000},
      {"2.5D2", 250},    {"1E", 1},            {"1e-2", 0.01},     {".5", 0.5},
      {"007", 7},        {"0.000", 0},         {"0.0625", 0.0625}, {"12abc", 12},
      {"abc", 0},        {"1,000", 1},         {"1.2.3", 1.2},     {"$5", 0},
      {"1e400", infinity}, {"-1e400", -infinity}, {"1e-400", 0},   {"1e99999999999", infinity},
      {"1234567890123456789012345678901234567890", 1.2345678901234568e39},
      {"0." + std::string(400, '0') + "1e500", 1e99},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumberValue(c.text), c.expected) << c.text;
}

TEST(NumberValue, RoundsHalvesToEvenIntoSixteenBits) {
  struct Case {
    double value;
    bool fits;
    std::int16_t expected;
  };
  const Case cases[] = {
      {0.5, true, 0},          {1.5, true, 2},          {2.5, true, 2},
      {2.5000001, true, 3},    {-0.5, true, 0},         {-1.5, true, -2},
      {-2.4, true, -2},        {32767.4, true, 32767},  {32767.5, false, 0},
      {-32768.5, true, -32768}, {-32768.6, false, 0},   {1e39, false, 0},
      {std::numeric_limits<double>::infinity(), false, 0},
      {std::numeric_limits<double>::quiet_NaN(), false, 0},
  };
  for (const Case& c : cases) {
    // A value that does not fit must leave the result alone, which 123 shows. The tie -32768.5
    // goes to the even -32768 and fits; 32767.5 goes to 32768 and does not.
    std::int16_t result = 123;
    EXPECT_EQ(RoundToInt16(c.value, result), c.fits) << c.value;
    EXPECT_EQ(result, c.fits ? c.expected : 123) << c.value;
  }
}

}  // namespace
}  // namespace vinta::machine
