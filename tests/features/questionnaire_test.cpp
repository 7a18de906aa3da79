/*
 * Tries the phone number check on accepted and refused texts.
 */
#include "features/questionnaire.h"

#include <gtest/gtest.h>

namespace vinta::features {
namespace {

TEST(Questionnaire, PhoneNumbers) {
  struct Case {
    const char* text;
    bool valid;
  };
  // A group may contain zeros but not consist of them: 001 passes and 000 does not. Length and
  // hyphen positions must be exact, so a trailing blank cannot replace a missing hyphen.
  const Case cases[] = {
      {"201-555-1212", true}, {"999-999-9999", true}, {"001-001-0001", true},
      {"201-5551212 ", false}, {"201-555-121", false}, {"000-555-1212", false},
      {"201-000-1212", false}, {"201-555-0000", false}, {"201 555 1212", false},
      {"ABC-555-1212", false}, {"201-555-12123", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsListingPhoneNumber(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace vinta::features
