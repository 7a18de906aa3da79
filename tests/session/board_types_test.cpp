#include "session/board_types.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vinta::session {
namespace {

// A row that lacks a part leaves one of its readers without it: the door could not
// read its drop file, the setup or the usage would name it blank, its failures
// would go untrapped.
TEST(BoardTypes, EveryRowIsCompleteAndNumberedInOrder) {
  std::set<std::string> fixed_names;
  std::int16_t expected = 1;
  for (const BoardType& type : BoardTypes()) {
    SCOPED_TRACE(type.number);
    EXPECT_EQ(type.number, expected++) << "numbered from 1 without gaps, as setup field 3 takes them";
    for (const char* name : {type.name, type.short_name, type.prompt_name}) {
      ASSERT_NE(name, nullptr);
      EXPECT_NE(std::string(name), "");
    }
    EXPECT_NE(type.reader, nullptr);
    EXPECT_NE(type.wants_colour, nullptr);
    EXPECT_GE(SiteNumberOf(type.site), SiteNumberOf(Site::kDorinfo)) << "a site of the drop files' block";
    EXPECT_LE(SiteNumberOf(type.site), SiteNumberOf(Site::kCallinfo)) << "a site of the drop files' block";
    if (type.drop_file != nullptr) {
      EXPECT_TRUE(fixed_names.insert(type.drop_file).second) << type.drop_file << " tells one type only";
    }
  }
  EXPECT_EQ(FindBoardType(0), nullptr);
  EXPECT_EQ(FindBoardType(expected), nullptr);
}

}  // namespace
}  // namespace vinta::session
