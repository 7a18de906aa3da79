/*
 * Points drive C: at the fixture's own temporary directory.
 */
#include "support/board_files.h"

namespace vinta::testing {

BoardFiles::BoardFiles() : files(clock, environment.Lookup(), dir.path()) {
  environment.Set("VINTA_DRIVE_C", dir.path());
}

}  // namespace vinta::testing
