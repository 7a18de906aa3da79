// The addresses of boards' host names, many looked up at once: the system's
// resolver blocks and cannot be cancelled, so each lookup runs on a thread of a
// bounded pool and is given up, not waited for, when its time is over.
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

// Looks up every host, at most threads at a time, each within timeout_seconds of
// its own start; a lookup that takes longer counts as no address. Numeric hosts
// are taken at once, without the pool.
std::vector<std::vector<std::string>> LookUpAll(const std::vector<std::string>& hosts, double timeout_seconds,
                                                int threads, const HostLookup& lookup = SystemLookup);

}  // namespace vinta::platform
