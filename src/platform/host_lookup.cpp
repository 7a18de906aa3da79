/*
 * Turns host names into numeric address texts through getaddrinfo, without letting a blocked
 * resolver hold up the caller. LookUpAll answers numeric hosts itself and puts the remaining names
 * into a shared Lookups, from which detached threads take them in turn. The calling thread sleeps
 * until all are answered, the deadline comes or a signal ends the wait, then marks the lookups
 * given up and copies what has arrived. One mutex guards the index, the count, the answers and
 * that mark.
 */
#include "platform/host_lookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/connect_time.h"
#include "platform/signals.h"

namespace vinta::platform {
namespace {

bool UnknownName(int code) { return code == EAI_NONAME || code == EAI_FAIL || code == EAI_NODATA; }

HostAnswer Addresses(const std::string& host, int flags) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo may list each address once for every type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* found = nullptr;
  const int code = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  // An unknown name becomes an empty list, which the constructor turns into kNoSuchName; other
  // codes, such as EAI_AGAIN, become kFailed with their text.
  if (code != 0)
    return UnknownName(code) ? HostAnswer(std::vector<std::string>{}) : HostAnswer::Failed(gai_strerror(code));
  std::vector<std::string> texts;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    char text[NI_MAXHOST];
    if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) continue;
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.emplace_back(text);
  }
  freeaddrinfo(found);
  return HostAnswer(std::move(texts));
}

// What the pool's threads and the thread that waits for them share. The threads
// hold it too: one still inside the resolver when the lookups have been given up
// finds it there when it returns, and then stops.
struct Lookups {
  explicit Lookups(const std::vector<std::string>& names, HostLookup how)
      : hosts(names), lookup(std::move(how)), answers(names.size()) {}

  std::mutex mutex;
  std::condition_variable changed;
  const std::vector<std::string> hosts;
  const HostLookup lookup;
  // Each starts as kNotInTime, so a slot that no thread fills already holds the right answer.
  std::vector<HostAnswer> answers;
  std::size_t next = 0;
  std::size_t answered = 0;
  bool given_up = false;
};

void LookUpInTurn(const std::shared_ptr<Lookups>& lookups) {
  std::unique_lock lock(lookups->mutex);
  while (!lookups->given_up && lookups->next < lookups->hosts.size()) {
    const std::size_t at = lookups->next++;
    lock.unlock();
    // Runs unlocked, or the pool would look up one name at a time and the deadline could not be
    // acted on; hosts and lookup are const, so reading them here needs no lock.
    HostAnswer found = lookups->lookup(lookups->hosts[at]);
    lock.lock();
    if (lookups->given_up) return;
    lookups->answers[at] = std::move(found);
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
    // A signal does not notify the condition variable, so each sleep lasts kSignalLook at most
    // before EndingSignal is asked again.
    lookups.changed.wait_until(lock, std::min(deadline, now + kSignalLook));
  }
}

}  // namespace

HostAnswer::HostAnswer(std::vector<std::string> found)
    : status(found.empty() ? LookupStatus::kNoSuchName : LookupStatus::kFound), addresses(std::move(found)) {}

HostAnswer HostAnswer::Failed(std::string reason) {
  HostAnswer answer;
  answer.status = LookupStatus::kFailed;
  answer.reason = std::move(reason);
  return answer;
}

HostAnswer SystemLookup(const std::string& host) { return Addresses(host, 0); }

std::optional<std::string> NumericAddress(const std::string& host) {
  HostAnswer numeric = Addresses(host, AI_NUMERICHOST);
  if (numeric.status != LookupStatus::kFound) return std::nullopt;
  return numeric.addresses.front();
}

std::vector<HostAnswer> LookUpAll(const std::vector<std::string>& hosts, double timeout_seconds, int threads,
                                  const HostLookup& lookup) {
  std::vector<HostAnswer> answers(hosts.size());
  std::vector<std::string> names;
  std::vector<std::size_t> name_places;
  for (std::size_t at = 0; at < hosts.size(); ++at) {
    if (std::optional<std::string> numeric = NumericAddress(hosts[at])) {
      answers[at] = HostAnswer({*numeric});
    } else {
      names.push_back(hosts[at]);
      name_places.push_back(at);
    }
  }
  if (names.empty()) return answers;
  const SteadyClock::time_point deadline = DeadlineAfter(timeout_seconds);
  auto lookups = std::make_shared<Lookups>(names, lookup);
  // At least one thread and no more than there are names: 0 threads becomes 1, and 8 threads for 3
  // names become 3.
  const int pool = std::min<int>(std::max(threads, 1), static_cast<int>(names.size()));
  for (int thread = 0; thread < pool; ++thread) std::thread(LookUpInTurn, lookups).detach();
  std::unique_lock lock(lookups->mutex);
  AwaitAll(*lookups, lock, deadline);
  // Set under the same lock as the copying below, so a late thread can change no answer while it
  // is read.
  lookups->given_up = true;
  for (std::size_t name = 0; name < names.size(); ++name) answers[name_places[name]] = lookups->answers[name];
  return answers;
}

}  // namespace vinta::platform
