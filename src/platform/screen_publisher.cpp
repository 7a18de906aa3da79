#include "platform/screen_publisher.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <system_error>

#include "machine/screen_diff.h"
#include "platform/run_directory.h"
#include "platform/unix_socket.h"

namespace vinta::platform {
namespace {

constexpr int kBacklog = 8;

// A steady clock, so that setting the system's time neither stalls frames nor makes a watcher look
// stuck.
double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The kernel supplies the peer's user id, so the watcher cannot claim another. If it cannot be
// read, the answer is no.
bool MayWatch(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == geteuid() || peer.uid == 0;
}

void Watch(int epoll, int descriptor, std::uint32_t events, int operation) {
  epoll_event event{};
  event.events = events;
  event.data.fd = descriptor;
  if (epoll_ctl(epoll, operation, descriptor, &event) != 0)
    throw std::system_error(errno, std::generic_category(), "epoll_ctl");
}

}  // namespace

ScreenPublisher::ScreenPublisher(Options options) : options_(options), epoll_(epoll_create1(EPOLL_CLOEXEC)) {
  if (!epoll_.valid()) throw std::system_error(errno, std::generic_category(), "epoll_create1");
}

ScreenPublisher::~ScreenPublisher() { CloseAll(); }

std::string ScreenPublisher::Open(const std::string& directory, const std::string& node) {
  std::string problem = MakePrivateDirectory(directory);
  if (!problem.empty()) return problem;
  std::unique_ptr<NodeLock> lock;
  if (node != held_node_) lock = std::make_unique<NodeLock>(NodeFilePath(directory, node, ".lock"));
  if (lock && !lock->taken()) return "node " + node + " is published by another live door: " + lock->problem();
  std::string socket_path = NodeFilePath(directory, node, ".sock");
  const std::optional<sockaddr_un> address = UnixSocketAddress(socket_path);
  if (!address) return socket_path + ": the name is too long for a socket";
  // Only the holder of the node's lock gets here, so a socket still there is a killed
  // door's and nobody else's.
  if (unlink(socket_path.c_str()) != 0 && errno != ENOENT) return socket_path + ": " + std::strerror(errno);
  Descriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listener.valid()) return std::string("socket: ") + std::strerror(errno);
  if (bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      chmod(socket_path.c_str(), 0600) != 0 || listen(listener.get(), kBacklog) != 0)
    return socket_path + ": " + std::strerror(errno);
  Watch(epoll_.get(), listener.get(), EPOLLIN, EPOLL_CTL_ADD);
  listener_ = std::move(listener);
  lock_ = std::move(lock);
  node_ = node;
  socket_path_ = socket_path;
  status_path_ = NodeFilePath(directory, node, ".status");
  return "";
}

void ScreenPublisher::Render(const machine::VideoMemory& video) {
  if (watchers_.empty()) return;
  double now = MonotonicSeconds();
  // A frame that comes too soon is not stored, only noted: PendingMilliseconds then reports when
  // the next is due, and the Render after that takes a fresh snapshot.
  frame_held_ = now - last_frame_at_ < options_.frame_seconds;
  if (frame_held_) return;
  last_frame_at_ = now;
  Publish(video.Snapshot());
}

void ScreenPublisher::Publish(const machine::Frame& next) {
  double now = MonotonicSeconds();
  std::vector<Watcher*> gone;
  for (auto& watcher : watchers_) {
    // A watcher with a backlog gets no new frame. Its shown stays as it was, so the next
    // difference covers everything missed. It is dropped once the backlog has lasted longer than
    // stuck_seconds without emptying, even if some bytes went out.
    if (!watcher->unsent.empty()) {
      if (now - watcher->unsent_since > options_.stuck_seconds) gone.push_back(watcher.get());
      continue;
    }
    if (watcher->shown && *watcher->shown == next) continue;
    std::string bytes = machine::ScreenDiff(watcher->shown, next);
    // Recorded before sending, because bytes not taken now stay queued in order and later
    // differences build on them.
    watcher->shown = next;
    if (!Send(*watcher, machine::watch::Kind::kFrame, bytes)) gone.push_back(watcher.get());
  }
  DropGone(gone);
}

std::string ScreenPublisher::SetStatus(NodeStatus status) {
  if (!open()) return "";
  // Node, process id and time are set here whatever the caller filled in; the time must match the
  // seconds left for MinutesLeft to be right.
  status.node = node_;
  status.pid = getpid();
  status.written_at = EpochSeconds();
  return WriteStatusFile(status_path_, status);
}

void ScreenPublisher::End(const machine::VideoMemory& video, const std::string& how) {
  if (!open()) return;
  // Calls Publish directly, as Render could hold back the last frame. A watcher with a backlog
  // misses that frame but still has the farewell queued, unless it is dropped as stuck.
  Publish(video.Snapshot());
  // A watcher that is gone by now has nothing left to be told.
  for (auto& watcher : watchers_) Send(*watcher, machine::watch::Kind::kEnded, how);
  FlushFor(options_.goodbye_seconds);
  CloseAll();
}

void ScreenPublisher::FlushFor(double seconds) {
  double deadline = MonotonicSeconds() + seconds;
  for (;;) {
    std::vector<pollfd> waiting;
    for (auto& watcher : watchers_)
      if (!watcher->unsent.empty()) waiting.push_back(pollfd{watcher->socket.get(), POLLOUT, 0});
    double left = deadline - MonotonicSeconds();
    if (waiting.empty() || left <= 0) return;
    // The added millisecond keeps a short rest from becoming no wait: 0.4 ms is cut to 0 and
    // becomes 1. A timeout or an error, a signal included, ends the flush.
    if (poll(waiting.data(), waiting.size(), static_cast<int>(left * 1000) + 1) <= 0) return;
    // A failed watcher's bytes are discarded so that the next round does not wait for it.
    for (auto& watcher : watchers_)
      if (!watcher->unsent.empty() && !Flush(*watcher)) watcher->unsent.clear();
  }
}

void ScreenPublisher::CloseAll() {
  watchers_.clear();
  if (!listener_.valid()) return;
  listener_.Close();
  // The files go while the lock is still held; released earlier, another door could take the node
  // and lose its new socket here. The lock file itself stays.
  unlink(socket_path_.c_str());
  unlink(status_path_.c_str());
  lock_.reset();
}

machine::PcKey ScreenPublisher::Poll() {
  // Served first, so that keys which have just arrived can be returned by this same call.
  Serve();
  return decoder_.Next(MonotonicSeconds());
}

int ScreenPublisher::PendingMilliseconds() const {
  double now = MonotonicSeconds();
  int key = decoder_.PendingMilliseconds(now);
  if (!frame_held_ || watchers_.empty()) return key;
  // Rounded up, because waking early would make Render hold the frame again: 69.6 ms to go gives
  // 70.
  int frame = std::max(0, static_cast<int>(std::ceil((last_frame_at_ + options_.frame_seconds - now) * 1000)));
  return key < 0 ? frame : std::min(key, frame);
}

void ScreenPublisher::Serve() {
  if (!open()) return;
  constexpr int kMostEvents = 16;
  epoll_event events[kMostEvents];
  // A zero timeout only collects what is ready. More than 16 events are no loss, as epoll reports
  // the rest next time; an error gives -1 and skips the loop.
  int ready = epoll_wait(epoll_.get(), events, kMostEvents, 0);
  std::vector<Watcher*> gone;
  for (int i = 0; i < ready; ++i) {
    if (events[i].data.fd == listener_.get()) {
      AcceptAll();
      continue;
    }
    auto found = std::find_if(watchers_.begin(), watchers_.end(),
                              [&](const auto& watcher) { return watcher->socket.get() == events[i].data.fd; });
    if (found == watchers_.end()) continue;
    Watcher& watcher = **found;
    // Failed watchers are only collected here and erased after the loop, as DropGone may pass the
    // keys on and send.
    if (!ReadFrom(watcher) || !Flush(watcher)) gone.push_back(&watcher);
  }
  DropGone(gone);
}

void ScreenPublisher::AcceptAll() {
  for (;;) {
    Descriptor socket(accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (socket.valid()) {
      Admit(std::move(socket));
      continue;
    }
    // A connection that went away before it was taken only loses itself.
    if (errno == EINTR || errno == ECONNABORTED) continue;
    return;
  }
}

void ScreenPublisher::Admit(Descriptor socket) {
  if (!MayWatch(socket.get())) {
    // Told once, without waiting: a fresh socket has room for so little.
    std::string refusal = machine::watch::Encode(machine::watch::Kind::kRefused,
                                                 "only the door's own user and root may watch node " + node_);
    [[maybe_unused]] ssize_t sent = send(socket.get(), refusal.data(), refusal.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    return;
  }
  bool gets_keys = watchers_.empty();
  if (gets_keys) decoder_ = machine::KeyDecoder();
  Watch(epoll_.get(), socket.get(), EPOLLIN, EPOLL_CTL_ADD);
  auto watcher = std::make_unique<Watcher>();
  watcher->socket = std::move(socket);
  watchers_.push_back(std::move(watcher));
  if (!Send(*watchers_.back(), machine::watch::Kind::kWelcome, gets_keys ? "keys" : "view"))
    DropGone({watchers_.back().get()});
}

bool ScreenPublisher::ReadFrom(Watcher& watcher) {
  char bytes[4096];
  for (;;) {
    ssize_t got = recv(watcher.socket.get(), bytes, sizeof bytes, MSG_DONTWAIT);
    if (got > 0) {
      watcher.reader.Feed(bytes, static_cast<std::size_t>(got));
      while (auto message = watcher.reader.Next()) Take(watcher, *message);
      if (watcher.reader.broken()) return false;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // Only an emptied socket counts as success; 0 bytes means the watcher has closed its end.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

void ScreenPublisher::Take(Watcher& watcher, const machine::watch::Message& message) {
  // Forgetting what was shown makes the next Publish send a frame even if the screen has not
  // changed.
  if (message.kind == machine::watch::Kind::kRepaint) watcher.shown.reset();
  // Keys typed by any watcher but the front one are dropped without an answer.
  if (message.kind != machine::watch::Kind::kTyped || watchers_.empty() || watchers_.front().get() != &watcher) return;
  decoder_.Feed(reinterpret_cast<const std::uint8_t*>(message.payload.data()), message.payload.size(),
                MonotonicSeconds());
}

bool ScreenPublisher::Send(Watcher& watcher, machine::watch::Kind kind, const std::string& payload) {
  // Marks when the backlog began; adding to one does not restart the time that Publish measures.
  if (watcher.unsent.empty()) watcher.unsent_since = MonotonicSeconds();
  watcher.unsent += machine::watch::Encode(kind, payload);
  return Flush(watcher);
}

bool ScreenPublisher::Flush(Watcher& watcher) {
  while (!watcher.unsent.empty()) {
    ssize_t sent =
        send(watcher.socket.get(), watcher.unsent.data(), watcher.unsent.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) {
      watcher.unsent.erase(0, static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    return false;
  }
  WatchForRoom(watcher, !watcher.unsent.empty());
  return true;
}

void ScreenPublisher::WatchForRoom(Watcher& watcher, bool room) {
  // Room is watched for only during a backlog: an idle socket is nearly always writable and would
  // keep waking the door.
  if (watcher.wants_writes == room) return;
  Watch(epoll_.get(), watcher.socket.get(), room ? EPOLLIN | EPOLLOUT : EPOLLIN, EPOLL_CTL_MOD);
  watcher.wants_writes = room;
}

void ScreenPublisher::DropGone(const std::vector<Watcher*>& gone) {
  if (gone.empty()) return;
  Watcher* had_keys = watchers_.front().get();
  std::erase_if(watchers_,
                [&](const auto& watcher) { return std::find(gone.begin(), gone.end(), watcher.get()) != gone.end(); });
  if (watchers_.empty() || watchers_.front().get() == had_keys) return;
  decoder_ = machine::KeyDecoder();
  std::vector<Watcher*> also_gone;
  if (!Send(*watchers_.front(), machine::watch::Kind::kKeys, "keys")) also_gone.push_back(watchers_.front().get());
  DropGone(also_gone);
}

}  // namespace vinta::platform
