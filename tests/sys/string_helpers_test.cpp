#include "sys/string_helpers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vinta::sys {
namespace {

TEST(FindNoCase, TrimsTheNeedleAndFoldsOnlyLetters) {
  const std::string long_dots(30, '.');
  struct Case {
    std::string needle;
    std::string haystack;
    bool expected;
  };
  const Case cases[] = {
      {"  abc  ", "xxABCxx", true},
      {"abc\r\n", "xxabcxx", true},
      {"   ", "   ", false},
      {"", "abc", false},
      {"abc", "", false},
      {"abcdef", "abc", false},
      {"a b", "xA Bx", true},
      {"a b", "xA  Bx", false},
      {"a b", "xABx", false},
      {"x", "abcX", true},
      // Bit 5 pairs @ with ` and [ with {: those are different bytes, not cases.
      {"@x", long_dots + "`X" + long_dots, false},
      {"[a", long_dots + "{A" + long_dots, false},
      {"\xE9t\xE9", long_dots + "\xC9T\xC9" + long_dots, false},
      {"\xE9t\xE9", long_dots + "\xE9T\xE9" + long_dots, true},
      {"ab", std::string(77, 'a') + "Ab", true},
      {"ab", std::string(78, 'a') + "A", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FindNoCase(c.needle, c.haystack), c.expected) << c.needle;
}

TEST(FindNoCase, FindsTheNeedleAtEveryPlaceOfEveryLength) {
  for (std::size_t length = 1; length <= 80; ++length) {
    for (const std::string needle : {"q", "qu", "quiz", "quizzical record needle"}) {
      for (std::size_t place = 0; place + needle.size() <= length; ++place) {
        std::string haystack(length, '.');
        haystack.replace(place, needle.size(), "QUIZZICAL RECORD NEEDLE", needle.size());
        EXPECT_TRUE(FindNoCase(needle, haystack)) << needle << " at " << place << " of " << length;
        haystack[place + needle.size() - 1] = '!';
        EXPECT_FALSE(FindNoCase(needle, haystack)) << needle << " at " << place << " of " << length;
      }
    }
  }
}

// The search as its definition reads: the needle without its outer blanks,
// tried at one place after another.
bool FoundPlaceByPlace(std::string needle, const std::string& haystack) {
  // Taking an unsigned char keeps bytes such as 0xE9 from turning negative where char is signed.
  // The casts in the trimming loops matter for the same reason: a negative value would count as a
  // blank.
  auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
  while (!needle.empty() && static_cast<unsigned char>(needle.back()) <= 32) needle.pop_back();
  while (!needle.empty() && static_cast<unsigned char>(needle.front()) <= 32) needle.erase(0, 1);
  // Without this, an empty needle would match at place 0.
  if (needle.empty()) return false;
  for (std::size_t place = 0; place + needle.size() <= haystack.size(); ++place) {
    std::size_t index = 0;
    while (index < needle.size() && fold(needle[index]) == fold(haystack[place + index])) ++index;
    if (index == needle.size()) return true;
  }
  return false;
}

TEST(FindNoCase, AgreesWithAPlainScanOnRandomNearMisses) {
  std::mt19937 random(20260615);
  const std::string alphabet = "aAbB@`[{\xE9\xC9 ";
  auto text = [&](std::size_t length) {
    std::string made;
    for (std::size_t i = 0; i < length; ++i) made += alphabet[random() % alphabet.size()];
    return made;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string needle = text(random() % 4);
    const std::string haystack = text(random() % 90);
    EXPECT_EQ(FindNoCase(needle, haystack), FoundPlaceByPlace(needle, haystack))
        << needle << " in " << haystack;
  }
}

TEST(CaseHelpers, UpperCaseAndCapitalizeWords) {
  // The backquote and the brace sit directly beside a and z in ASCII, so a range check that is off
  // by one would change them.
  std::string text = "abc xyz \xE9\xE0 {`}~ 09";
  UpperCase(text);
  EXPECT_EQ(text, "ABC XYZ \xE9\xE0 {`}~ 09");
  struct Case {
    std::string text;
    std::string expected;
  };
  // A letter is raised when no ASCII letter stands before it and lowered otherwise. Digits,
  // quotes, hyphens and bytes above 127 therefore start a new word, as in Mc3Donald, and \xE9 is
  // followed by a capital R.
  const Case cases[] = {
      {"JOHN MC3DONALD", "John Mc3Donald"},
      {"o'brien-smith", "O'Brien-Smith"},
      {"mIxEd  cAsE", "Mixed  Case"},
      {"\xE9ric", "\xE9Ric"},
      {"", ""},
  };
  for (const Case& c : cases) {
    text = c.text;
    CapitalizeWords(text);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
}  // namespace vinta::sys
