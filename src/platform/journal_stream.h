// Whether a descriptor is the stream that systemd connected to the journal: a
// service's standard error under StandardError=journal, which already lands in the
// journal beside the door's own system log lines.
#pragma once

#include "platform/caller_line.h"

namespace vinta::platform {

// True when JOURNAL_STREAM (systemd's "DEVICE:INODE" of the journal's stream) names
// the file that descriptor is.
bool IsJournalStream(int descriptor, const EnvironmentLookup& environment);

}  // namespace vinta::platform
