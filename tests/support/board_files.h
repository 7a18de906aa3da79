// A temporary directory that the file layer sees as drive C:, with a fake clock
// under the sharing retries, for tests of anything that opens files.
#pragma once

#include "platform/file_system.h"
#include "support/fake_clock.h"
#include "support/fake_environment.h"
#include "support/temp_dir.h"

namespace vinta::testing {

struct BoardFiles {
  BoardFiles();
  TempDir dir;
  FakeClock clock;
  FakeEnvironment environment;
  platform::FileSystem files;
};

}  // namespace vinta::testing
