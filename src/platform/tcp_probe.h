// Whether boards answer on their TCP ports: names looked up, then connects made,
// many at once and each within its time, without a byte sent.
#pragma once

#include <string>
#include <vector>

#include "platform/connect_setting.h"
#include "platform/host_lookup.h"

namespace vinta::platform {

// A board's host (a name or a numeric address, without brackets) and port.
struct ProbeTarget {
  std::string host;
  int port = 0;
};

// Answered: a TCP connect to one of its addresses succeeded. Silent: none did in
// time (refused, unreachable, or no answer). Unresolved: the name gave no address
// within its time. Out of reach: the reach refuses one of its addresses
// (platform/connect_rule.h), and none was connected to.
enum class ProbeOutcome { kAnswered, kSilent, kUnresolved, kOutOfReach };

struct ProbeSettings {
  // The time of each stage: the lookups of all the names together, and then each
  // board's connects.
  double timeout_seconds = 5;
  int lookup_threads = 64;
  // Connects in flight at once, further bounded by the descriptors the process may open.
  int most_connects = 4096;
  // Which addresses may be connected to: the public internet's, or any.
  ConnectReach reach = ConnectReach::kPublic;
};

// A signal that asks the program to end (SIGHUP, SIGTERM, SIGINT) came while the
// boards were probed: what was found so far is given up.
struct ProbeStopped {
  int signal_number = 0;
};

// Throws ProbeStopped when such a signal has come (the process's own flags).
void StopOnEndingSignal();

// Probes every target; the outcomes in the targets' order. The reach judges every
// address of a host once the lookups are over, before any connect. A host of several
// addresses has them tried in turn, each given an equal share of what is left of
// its board's connect time, so that one silent address cannot use up the time of
// the next. Only the addresses that the target's host gave are ever connected to.
// The names are looked up first, all within one timeout_seconds (LookUpAll), then
// the connects made, each board's within another. Throws ProbeStopped as soon as
// a signal that ends the program comes, whichever stage waits.
std::vector<ProbeOutcome> ProbeAll(const std::vector<ProbeTarget>& targets, const ProbeSettings& settings,
                                   const HostLookup& lookup = SystemLookup);

}  // namespace vinta::platform
