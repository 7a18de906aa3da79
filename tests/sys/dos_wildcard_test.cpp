/*
 * Runs a table of pattern and name pairs through the DOS wildcard matcher, then checks the test
 * for wildcard characters.
 */
#include "sys/dos_wildcard.h"

#include <gtest/gtest.h>

namespace vinta::sys {
namespace {

TEST(DosWildcard, MatchesBaseAndExtensionApart) {
  struct Case {
    const char* pattern;
    const char* name;
    bool expected;
  };
  const Case cases[] = {
      {"LIST.ZIP", "list.zip", true},
      {"LIST.ZIP", "LIST.ZIPX", false},
      {"*.*", "README", true},
      {"*.*", "board.list.zip", true},
      {"*", "README", true},
      {"*", "list.zip", false},
      {"*.ZIP", "east.zip", true},
      {"*.ZIP", "east.arj", false},
      {"E*.ZIP", "east.zip", true},
      {"E*T.ZIP", "easy.zip", true},
      {"L???.ZIP", "list.zip", true},
      {"L???.ZIP", "li.zip", true},
      {"L???.ZIP", "lists.zip", false},
      {"?.Z?P", "a.zip", true},
      {"LIST.", "list", true},
      {"LIST.", "list.zip", false},
      {"*.Z*", "a.zip", true},
      {"A.B.*", "a.b.c", true},
      {"", "x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.expected) << c.pattern << " " << c.name;
  }
  EXPECT_TRUE(HasWildcard("A?.B"));
  EXPECT_FALSE(HasWildcard("LIST.ZIP"));
}

}  // namespace
}  // namespace vinta::sys
