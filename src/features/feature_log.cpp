#include "features/feature_log.h"

#include "session/event_log.h"
#include "session/share_retry.h"

namespace vinta::features {

void LogAndGoOn(session::Door& door, const std::string& event, session::Site site) {
  const session::LongerShareRetry longer(door);
  try {
    session::LogEvent(door, event, site);
  } catch (const session::Failure& failure) {
    door.HandFailure(failure);
  }
}

}  // namespace vinta::features
