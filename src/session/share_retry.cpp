/*
 * Switches between the usual and the longer retries only while ShareLoaded is set; otherwise
 * neither the constructor nor the destructor touches the helpers' setting.
 */
#include "session/share_retry.h"

#include "sys/file_helpers.h"

namespace vinta::session {

void UseUsualShareRetry(sys::FileHelpers& helpers, const DoorSession& session) {
  if (session.ShareLoaded) helpers.SetShareRetry(3, 1);
}

LongerShareRetry::LongerShareRetry(sys::FileHelpers& helpers, const DoorSession& session)
    : helpers_(helpers), session_(session) {
  if (session_.ShareLoaded) helpers_.SetShareRetry(8, 3);
}

LongerShareRetry::~LongerShareRetry() { UseUsualShareRetry(helpers_, session_); }

}  // namespace vinta::session
