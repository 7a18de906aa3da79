// A short session of the real door under valgrind's memory checker: no invalid
// access, no use of uninitialised memory, no leak on the way out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/demo_door.h"

namespace vinta {
namespace {

using testing::DemoCaller;
using testing::PseudoTerminal;
namespace prompt = testing::prompt;

// The checked program runs many times slower than the door itself.
constexpr double kPromptTimeout = 120;
constexpr int kValgrindError = 99;

// valgrind's path from PATH, "" when it is not installed.
std::string FindValgrind() {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(directory) / "valgrind";
    if (!directory.empty() && std::filesystem::exists(candidate)) return candidate.string();
  }
  return "";
}

TEST(DoorUnderValgrind, AShortSessionHasNoMemoryError) {
  const std::string valgrind = FindValgrind();
  if (valgrind.empty()) GTEST_SKIP() << "valgrind is not installed";
#if defined(__SANITIZE_ADDRESS__)
  // The whole build shares its flags, and valgrind cannot run a program built with AddressSanitizer.
  GTEST_SKIP() << "the door is built with AddressSanitizer";
#endif
  testing::DemoBoard board(VINTA_SOURCE_DIR);
  board.SetCaller(1, "JOHN", "SMITH");
  PseudoTerminal modem;
  // A valgrind that cannot run the door ends at once: the caller stops waiting then.
  testing::DemoDoor door(board, modem,
                         {.command = {valgrind, "--error-exitcode=" + std::to_string(kValgrindError),
                                      "--leak-check=full", "--quiet", VINTA_BINARY},
                          .prompt_timeout = kPromptTimeout});
  DemoCaller& caller = door.caller();
  ASSERT_TRUE(caller.LogIn()) << caller.stuck();
  ASSERT_TRUE(caller.Step("H", prompt::kPressEnter)) << caller.stuck();
  ASSERT_TRUE(caller.Step("", prompt::kCommand)) << caller.stuck();
  ASSERT_TRUE(caller.OpenList(1)) << caller.stuck();
  ASSERT_TRUE(caller.Step("A", prompt::kAreaCode)) << caller.stuck();
  ASSERT_TRUE(caller.Step("609", prompt::kMore)) << caller.stuck();
  ASSERT_TRUE(caller.Step("NS", prompt::kSearchMenu)) << caller.stuck();
  ASSERT_TRUE(caller.Step("Q", prompt::kCommand)) << caller.stuck();
  ASSERT_TRUE(caller.Step("Q", prompt::kReturning)) << caller.stuck();
  EXPECT_EQ(door.process().WaitExit(kPromptTimeout), 0) << "valgrind reports its findings on standard error";
}

}  // namespace
}  // namespace vinta
