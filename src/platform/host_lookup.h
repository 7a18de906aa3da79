// The addresses of boards' host names, many looked up at once: the system's
// resolver blocks and cannot be cancelled, so the lookups run on a bounded pool of
// threads, and those still unanswered when their time is over are given up, not
// waited for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vinta::platform {

// A host's addresses as numeric texts ("127.0.0.1", "::1"), in the order to try
// them; empty when the name does not resolve.
using HostLookup = std::function<std::vector<std::string>(const std::string& host)>;

// The system's resolver (getaddrinfo), which may ask a name server.
std::vector<std::string> SystemLookup(const std::string& host);

// The host as a numeric address, when it is one; nothing otherwise.
std::optional<std::string> NumericAddress(const std::string& host);

// Looks up every host, at most threads at a time, all within timeout_seconds: a
// name still unanswered then, in the resolver or waiting for its turn, counts as
// no address. The time is the whole phase's, not each name's, so that lookups
// stuck in a resolver that never answers cannot hold the pool's threads and keep
// the rest waiting past it; those threads are left to end on their own, and take
// no further names. A signal that asks the program to end (EndingSignal) ends the
// wait at once, every name unanswered then counting as no address. Numeric hosts
// are taken at once, without the pool.
std::vector<std::vector<std::string>> LookUpAll(const std::vector<std::string>& hosts, double timeout_seconds,
                                                int threads, const HostLookup& lookup = SystemLookup);

}  // namespace vinta::platform
