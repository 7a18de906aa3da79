#include "platform/host_lookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/signals.h"

namespace vinta::platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::vector<std::string> Addresses(const std::string& host, int flags) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return {};
  std::vector<std::string> texts;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    char text[NI_MAXHOST];
    if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) continue;
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.emplace_back(text);
  }
  freeaddrinfo(found);
  return texts;
}

// How often the wait for the lookups looks at the signal flags: the wake-up pipe
// cannot wake a condition variable.
constexpr auto kSignalLook = std::chrono::milliseconds(100);

// What the pool's threads and the thread that waits for them share. The threads
// hold it too: one still inside the resolver when the lookups have been given up
// finds it there when it returns, and then stops.
struct Lookups {
  explicit Lookups(const std::vector<std::string>& names, HostLookup how)
      : hosts(names), lookup(std::move(how)), addresses(names.size()) {}

  std::mutex mutex;
  std::condition_variable changed;
  const std::vector<std::string> hosts;
  const HostLookup lookup;
  std::vector<std::vector<std::string>> addresses;
  std::size_t next = 0;
  std::size_t answered = 0;
  bool given_up = false;
};

void LookUpInTurn(const std::shared_ptr<Lookups>& lookups) {
  std::unique_lock lock(lookups->mutex);
  while (!lookups->given_up && lookups->next < lookups->hosts.size()) {
    const std::size_t at = lookups->next++;
    lock.unlock();
    std::vector<std::string> found = lookups->lookup(lookups->hosts[at]);
    lock.lock();
    if (lookups->given_up) return;
    lookups->addresses[at] = std::move(found);
    ++lookups->answered;
    lookups->changed.notify_all();
  }
}

// Waits until every lookup has been answered, the deadline has come or a signal
// asks the program to end; the mutex is held.
void AwaitAll(Lookups& lookups, std::unique_lock<std::mutex>& lock, SteadyClock::time_point deadline) {
  while (lookups.answered < lookups.hosts.size() && EndingSignal() == 0) {
    const SteadyClock::time_point now = SteadyClock::now();
    if (now >= deadline) return;
    lookups.changed.wait_until(lock, std::min(deadline, now + kSignalLook));
  }
}

}  // namespace

std::vector<std::string> SystemLookup(const std::string& host) { return Addresses(host, 0); }

std::optional<std::string> NumericAddress(const std::string& host) {
  std::vector<std::string> numeric = Addresses(host, AI_NUMERICHOST);
  if (numeric.empty()) return std::nullopt;
  return numeric.front();
}

std::vector<std::vector<std::string>> LookUpAll(const std::vector<std::string>& hosts, double timeout_seconds,
                                                int threads, const HostLookup& lookup) {
  std::vector<std::vector<std::string>> addresses(hosts.size());
  std::vector<std::string> names;
  std::vector<std::size_t> name_places;
  for (std::size_t at = 0; at < hosts.size(); ++at) {
    if (std::optional<std::string> numeric = NumericAddress(hosts[at])) {
      addresses[at] = {*numeric};
    } else {
      names.push_back(hosts[at]);
      name_places.push_back(at);
    }
  }
  if (names.empty()) return addresses;
  const SteadyClock::time_point deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                                    std::chrono::duration<double>(timeout_seconds));
  auto lookups = std::make_shared<Lookups>(names, lookup);
  const int pool = std::min<int>(std::max(threads, 1), static_cast<int>(names.size()));
  for (int thread = 0; thread < pool; ++thread) std::thread(LookUpInTurn, lookups).detach();
  std::unique_lock lock(lookups->mutex);
  AwaitAll(*lookups, lock, deadline);
  lookups->given_up = true;
  for (std::size_t name = 0; name < names.size(); ++name) addresses[name_places[name]] = lookups->addresses[name];
  return addresses;
}

}  // namespace vinta::platform
