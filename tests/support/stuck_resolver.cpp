/*
 * Hands out a lookup that shares a gate with the resolver: names beginning with "stuck" wait there
 * until the destructor opens it or the time is up, then yield no address.
 */
#include "support/stuck_resolver.h"

#include <algorithm>
#include <chrono>

namespace vinta::testing {

StuckResolver::StuckResolver(double longest_block_seconds) : longest_block_seconds_(longest_block_seconds) {}

StuckResolver::~StuckResolver() {
  std::lock_guard lock(gate_->mutex);
  gate_->open = true;
  gate_->opened.notify_all();
}

platform::HostLookup StuckResolver::Lookup() const {
  return [gate = gate_, block = std::chrono::duration<double>(longest_block_seconds_)](const std::string& host) {
    std::unique_lock lock(gate->mutex);
    gate->most_at_once = std::max(gate->most_at_once, ++gate->under_way);
    // Waiting releases the mutex, so other lookups can enter and be counted meanwhile; the
    // predicate ignores spurious wake-ups.
    if (host.starts_with("stuck")) gate->opened.wait_for(lock, block, [&gate] { return gate->open; });
    --gate->under_way;
    return host.starts_with("stuck") ? std::vector<std::string>{} : std::vector<std::string>{kAnswer};
  };
}

int StuckResolver::MostAtOnce() const {
  std::lock_guard lock(gate_->mutex);
  return gate_->most_at_once;
}

}  // namespace vinta::testing
