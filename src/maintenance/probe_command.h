// bbsvinta --probe LIST: which boards of an internet list answer, marked in the
// status column of their records, from a script or cron.
#pragma once

#include <ostream>

#include "maintenance/command_line.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/host_lookup.h"

namespace vinta::maintenance {

// Tries every record's host:port and writes each verdict into its status column
// (+ answered, - not; blank for a record without a usable address, or whose host
// has an address out of the request's reach, neither of which is tried) and the
// date of each answer into the list's .SEN companion. The network is done with
// before the list's lock (list_lock.h) is taken: under it the list is read again,
// the marks are set in the records that no other program has changed meanwhile,
// and the list and its dates are each written anew and put in the place of the
// old, so that the doors reading the list are never waited for. Prints the
// summary of the marks written on out, each problem on problems. 0 when the
// verdicts were written, 1 when not (the list unreadable or not writable, or its
// lock held past the lock wait: nothing written then).
int RunProbeCommand(platform::FileSystem& files, platform::Clock& clock, const ProbeRequest& request, std::ostream& out,
                    std::ostream& problems, const platform::HostLookup& lookup = platform::SystemLookup);

}  // namespace vinta::maintenance
