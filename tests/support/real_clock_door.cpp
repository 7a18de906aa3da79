#include "support/real_clock_door.h"

namespace vinta::testing {

RealClockDoor::RealClockDoor(const std::string& board)
    : board_(board),
      files_(clock_, [this](const char* name) -> const char* {
        return std::string(name) == "VINTA_DRIVE_C" ? board_.c_str() : nullptr;
      }, board),
      helpers_(files_),
      console_(video_),
      port_(line_.Opener(), clock_, signals_),
      equipment_{clock_, files_, helpers_, video_, console_, keyboard_, port_, wait_, signals_, {}, {}},
      door_(equipment_) {}

}  // namespace vinta::testing
