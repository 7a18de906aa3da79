#include "session/share_retry.h"

#include "sys/file_helpers.h"

namespace vinta::session {

void UseUsualShareRetry(Door& door) {
  if (door.session.ShareLoaded) door.equipment.file_helpers.SetShareRetry(3, 1);
}

LongerShareRetry::LongerShareRetry(Door& door) : door_(door) {
  if (door_.session.ShareLoaded) door_.equipment.file_helpers.SetShareRetry(8, 3);
}

LongerShareRetry::~LongerShareRetry() { UseUsualShareRetry(door_); }

}  // namespace vinta::session
