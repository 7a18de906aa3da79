// A temporary directory that the file layer sees as drive C:, with a fake clock
// under the sharing retries, for tests of anything that opens files (and of what
// happens when the disk fails).
#pragma once

#include "support/fake_clock.h"
#include "support/fake_environment.h"
#include "support/faulty_files.h"
#include "support/temp_dir.h"

namespace vinta::testing {

struct BoardFiles {
  BoardFiles();
  TempDir dir;
  FakeClock clock;
  FakeEnvironment environment;
  FaultyFiles files;
};

}  // namespace vinta::testing
