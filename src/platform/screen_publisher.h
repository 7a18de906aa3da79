// The door's side of the sysop's watchers: the node's local screen offered on a
// private Unix socket, and the keys of one watcher taken as local keys.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/key_decoder.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "machine/watch_protocol.h"
#include "platform/descriptor.h"
#include "platform/node_lock.h"
#include "platform/node_status.h"

namespace vinta::platform {

// Serves any number of watchers without ever waiting for one: each gets the screen
// through the same screen diff as the sysop's terminal, a frame at a time, only when
// its socket has taken the last one; a watcher that takes nothing for stuck_seconds
// is dropped. Frames go out at most once per frame_seconds: a burst of output costs
// the caller a few frames, not one per line, and the last state of the screen is sent
// when the interval is over (PendingMilliseconds wakes the door's wait for it). The first watcher has the keys; when it
// leaves, the next one gets them. Every descriptor sits in one epoll descriptor (InputDescriptor), which the door's
// wait for input watches, so that nothing here ever spins.
class ScreenPublisher final : public machine::Keyboard {
 public:
  struct Options {
    double stuck_seconds = 10;     // how long a frame may wait for a watcher's socket
    double goodbye_seconds = 0.2;  // how long End lets the watchers take the last words
    double frame_seconds = 0.02;   // the shortest time between two frames
  };

  ScreenPublisher() : ScreenPublisher(Options{}) {}
  explicit ScreenPublisher(Options options);
  ~ScreenPublisher() override;
  ScreenPublisher(const ScreenPublisher&) = delete;
  ScreenPublisher& operator=(const ScreenPublisher&) = delete;

  // Publishes node in directory (made private if need be), replacing the socket a
  // killed door left: "" once it listens, else why the node stays unwatched (another
  // live door of the node, a directory that is not ours, ...).
  std::string Open(const std::string& directory, const std::string& node);
  // The door holds the lock of this node itself (it took the node from a pool), for as
  // long as it lives: Open of the node does not take it again.
  void HoldsLockOf(const std::string& node) { held_node_ = node; }
  bool open() const { return listener_.valid(); }
  std::size_t watcher_count() const { return watchers_.size(); }

  // Sends every watcher that has taken its last frame what changed since then, or
  // holds the frame back until the frame interval is over.
  void Render(const machine::VideoMemory& video);
  // Replaces the node's status file: "" or why it failed.
  std::string SetStatus(NodeStatus status);
  // Sends the last frame, tells every watcher how the session ended, lets them take
  // it for a moment at most, and stops publishing.
  void End(const machine::VideoMemory& video, const std::string& how);

  // The keys of the watcher that has them; the sockets are served first.
  machine::PcKey Poll() override;
  int InputDescriptor() const override { return epoll_.get(); }
  // The wait for a half-received key sequence, or for a frame held back.
  int PendingMilliseconds() const override;
  // Watchers come and go; the keyboard they make is always there.
  bool Gone() const override { return false; }

 private:
  struct Watcher {
    Descriptor socket;
    machine::watch::Reader reader;
    std::string unsent;                   // the rest of the messages its socket has not taken
    double unsent_since = 0;              // when unsent last became non-empty
    std::optional<machine::Frame> shown;  // what its terminal shows; none before the first frame
    bool wants_writes = false;            // its socket is watched for room
  };

  // Sends the frame to every watcher that has taken its last one.
  void Publish(const machine::Frame& next);
  // Accepts new watchers, reads what watchers sent, writes what waits for them.
  void Serve();
  void AcceptAll();
  void Admit(Descriptor socket);
  // False when the watcher is gone.
  bool ReadFrom(Watcher& watcher);
  void Take(Watcher& watcher, const machine::watch::Message& message);
  // Queues a message and writes as much as the socket takes; false when it is gone.
  bool Send(Watcher& watcher, machine::watch::Kind kind, const std::string& payload);
  bool Flush(Watcher& watcher);
  void WatchForRoom(Watcher& watcher, bool room);
  // Writes what waits for the watchers until it is all taken or the time is up.
  void FlushFor(double seconds);
  // Drops the watchers that are gone, handing the keys on.
  void DropGone(const std::vector<Watcher*>& gone);
  void CloseAll();

  Options options_;
  Descriptor epoll_;
  Descriptor listener_;
  std::unique_ptr<NodeLock> lock_;
  std::string held_node_;
  std::string node_;
  std::string socket_path_;
  std::string status_path_;
  std::vector<std::unique_ptr<Watcher>> watchers_;  // in order of arrival; the first has the keys
  machine::KeyDecoder decoder_;
  double last_frame_at_ = -1e9;  // when frames last went out
  bool frame_held_ = false;      // the screen may have changed since then
};

}  // namespace vinta::platform
