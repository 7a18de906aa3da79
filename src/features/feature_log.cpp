#include "features/feature_log.h"

#include "session/event_log.h"
#include "sys/file_helpers.h"

namespace vinta::features {

void LogAndGoOn(session::Door& door, const std::string& event, session::Site site) {
  sys::FileHelpers& helpers = door.equipment.file_helpers;
  if (door.session.ShareLoaded) helpers.SetShareRetry(8, 3);
  try {
    session::LogEvent(door, event, site);
  } catch (const session::Failure& failure) {
    door.HandFailure(failure);
  }
  if (door.session.ShareLoaded) helpers.SetShareRetry(3, 1);
}

}  // namespace vinta::features
