// A resolver for the lookup seam that never answers some names: their lookups
// block, as getaddrinfo does with a name server that takes queries and never
// replies, until the resolver is let go or a bound passes (so that no thread it
// holds outlives a test by much). It counts the lookups under way at once.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/host_lookup.h"

namespace vinta::testing {

class StuckResolver {
 public:
  // The address of every name that does not begin with "stuck".
  static constexpr const char* kAnswer = "192.0.2.1";

  explicit StuckResolver(double longest_block_seconds);
  // Lets every blocked lookup go.
  ~StuckResolver();
  StuckResolver(const StuckResolver&) = delete;
  StuckResolver& operator=(const StuckResolver&) = delete;

  // The lookup; it may outlive the resolver.
  platform::HostLookup Lookup() const;
  // The most lookups that were under way at one time.
  int MostAtOnce() const;

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    int under_way = 0;
    int most_at_once = 0;
  };
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  double longest_block_seconds_;
};

}  // namespace vinta::testing
