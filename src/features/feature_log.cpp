#include "features/feature_log.h"

#include <array>

#include "session/event_log.h"
#include "session/share_retry.h"
#include "session/sysop_report.h"

namespace vinta::features {
namespace {

// A locked log only loses the line of a download or a connection: the session goes on.
void LogLineOnlyLost(session::Door& door, const session::Failure& failure) {
  session::TellLostWrite(session::SysopReportOf(door), failure);
}

constexpr std::array kRows = {
    session::FailureRow{session::Site::kDownloadLog, LogLineOnlyLost},
    session::FailureRow{session::Site::kConnectLog, LogLineOnlyLost},
};

}  // namespace

void LogAndGoOn(session::Door& door, const std::string& event, session::Site site) {
  const session::LongerShareRetry longer(door.equipment.file_helpers, door.session);
  try {
    session::LogEvent(session::EventLogOf(door), event, site);
  } catch (const session::Failure& failure) {
    door.HandFailure(failure);
  }
}

session::FailureHandler FeatureLogFailureHandler(session::Site site) { return session::HandlerOf(kRows, site); }

}  // namespace vinta::features
