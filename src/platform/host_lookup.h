// The addresses of boards' host names, one board's for (O)pen or many at once for
// --probe: the system's resolver blocks and cannot be cancelled, so the lookups run
// on a bounded pool of threads, and those still unanswered when their time is over
// are given up, not waited for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vinta::platform {

enum class LookupStatus {
  kFound,       // the name has addresses
  kNoSuchName,  // the resolver knows no address of it
  kFailed,      // the resolver failed otherwise (its words in HostAnswer::reason)
  kNotInTime,   // no answer came within the time, or a signal ended the wait
};

// What the lookup of one host found.
struct HostAnswer {
  HostAnswer() = default;
  // A resolver's addresses: found when there are any, else no such name. Not
  // explicit, so that a lookup may simply return the addresses it knows.
  HostAnswer(std::vector<std::string> found);
  static HostAnswer Failed(std::string reason);

  LookupStatus status = LookupStatus::kNotInTime;
  // Numeric texts ("127.0.0.1", "::1") in the order to try them.
  std::vector<std::string> addresses;
  std::string reason;
};

// The seam of every lookup: the system's resolver, or a test's.
using HostLookup = std::function<HostAnswer(const std::string& host)>;

// The system's resolver (getaddrinfo), which may ask a name server.
HostAnswer SystemLookup(const std::string& host);

// The host as a numeric address, when it is one; nothing otherwise.
std::optional<std::string> NumericAddress(const std::string& host);

// Looks up every host, at most threads at a time, all within timeout_seconds: a
// name still unanswered then, in the resolver or waiting for its turn, is not in
// time. The time is the whole phase's, not each name's, so that lookups stuck in
// a resolver that never answers cannot hold the pool's threads and keep the rest
// waiting past it; those threads are left to end on their own, and take no
// further names. A signal that asks the program to end (EndingSignal) ends the
// wait at once, every name unanswered then not in time. Numeric hosts are taken
// at once, without the pool.
std::vector<HostAnswer> LookUpAll(const std::vector<std::string>& hosts, double timeout_seconds, int threads,
                                  const HostLookup& lookup = SystemLookup);

}  // namespace vinta::platform
