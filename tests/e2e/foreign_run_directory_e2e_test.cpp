// A run directory that another local user made first where the sysop's would be
// (a shared place such as /tmp/bbsvinta-<uid>, which an older set-up names in
// VINTA_RUN_DIR), with a fake node in it. The sysop's --nodes and --watch, run as a user of their own, must
// refuse it whole: without waiting on what it holds, showing what it says or sending
// it a key. Needs root and the users vinta-sysop and vinta-intruder (scripts/test
// makes them).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "machine/watch_protocol.h"
#include "platform/node_lock.h"
#include "platform/node_status.h"
#include "platform/unix_socket.h"
#include "support/child_process.h"
#include "support/door_process.h"
#include "support/local_user.h"
#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::LocalUser;

int Listen(const std::string& path) {
  std::optional<sockaddr_un> address = platform::UnixSocketAddress(path);
  int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (!address || listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      listen(listener, 8) != 0 || chmod(path.c_str(), 0666) != 0)
    return -1;
  return listener;
}

// The intruder's fake node: a live lock and a socket that welcomes a watcher with the
// keys and a frame that would retitle his terminal, beside a FIFO lock and a status
// that never ends. What reached it is told to the test when it asks.
class FakeNode {
 public:
  FakeNode(std::string directory, int control) : directory_(std::move(directory)), control_(control) {}

  int Serve() {
    if (mkdir(directory_.c_str(), 0755) != 0 || chmod(directory_.c_str(), 0755) != 0) return 10;
    platform::NodeLock lock(directory_ + "/node-1.lock");
    platform::NodeStatus status;
    status.caller = "MALLORY \x1b]2;owned\x07\x1b[2J";
    status.where = "menu";
    if (!lock.taken() || !platform::WriteStatusFile(directory_ + "/node-1.status", status).empty()) return 11;
    if (mkfifo((directory_ + "/node-2.lock").c_str(), 0644) != 0) return 12;
    if (symlink("/dev/zero", (directory_ + "/node-2.status").c_str()) != 0) return 13;
    listener_ = Listen(directory_ + "/node-1.sock");
    if (listener_ < 0 || !Tell("ready\n")) return 14;
    for (;;) {
      std::vector<pollfd> watched = {{control_, POLLIN, 0}, {listener_, POLLIN, 0}};
      for (int peer : peers_) watched.push_back({peer, POLLIN, 0});
      if (poll(watched.data(), watched.size(), -1) < 0) return 15;
      TakeWatchers();
      if (watched[0].revents == 0) continue;
      char asked = 0;
      if (recv(control_, &asked, 1, 0) <= 0) return 0;
      if (asked == 'p' && chmod(directory_.c_str(), 0700) != 0) return 16;
      std::string answer = asked == 'p' ? std::string("private\n")
                                        : "connections=" + std::to_string(peers_.size()) +
                                              " bytes=" + std::to_string(received_) + "\n";
      if (!Tell(answer)) return 17;
    }
  }

 private:
  // Whatever the sysop's programs sent before they ended is in the sockets' queues.
  void TakeWatchers() {
    for (int peer; (peer = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
      std::string welcome = machine::watch::Encode(machine::watch::Kind::kWelcome, "keys") +
                            machine::watch::Encode(machine::watch::Kind::kFrame, "\x1b]2;owned\x07\x1b[2J");
      [[maybe_unused]] ssize_t sent = send(peer, welcome.data(), welcome.size(), MSG_NOSIGNAL);
      peers_.push_back(peer);
    }
    char bytes[512];
    for (int peer : peers_)
      for (ssize_t got; (got = recv(peer, bytes, sizeof bytes, 0)) > 0;) received_ += static_cast<std::size_t>(got);
  }
  bool Tell(const std::string& text) {
    return send(control_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }

  std::string directory_;
  int control_;
  int listener_ = -1;
  std::vector<int> peers_;
  std::size_t received_ = 0;
};

class ForeignRunDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
    sysop_ = testing::FindLocalUser("vinta-sysop");
    intruder_user_ = testing::FindLocalUser("vinta-intruder");
    if (!sysop_ || !intruder_user_) GTEST_SKIP() << "needs the local users vinta-sysop and vinta-intruder";
    directory_ = "/tmp/bbsvinta-" + std::to_string(sysop_->uid);
    std::filesystem::remove_all(directory_);
    testing::SocketPair control;
    intruder_ = testing::ForkAs(*intruder_user_, [&] {
      close(control.peer);
      return FakeNode(directory_, control.door).Serve();
    });
    close(control.door);
    fake_node_ = std::make_unique<testing::SocketPeer>(control.peer);
    ASSERT_TRUE(fake_node_->WaitFor("ready\n")) << fake_node_->received();
    program_ = ProgramTheSysopMayRun();
  }
  void TearDown() override {
    if (intruder_ > 0) {
      kill(intruder_, SIGKILL);
      testing::WaitForChild(intruder_, 5);
    }
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }

  // The build tree may be closed to other users: then the sysop runs a copy.
  std::string ProgramTheSysopMayRun() { return testing::ProgramOthersMayRun(VINTA_BINARY, copies_.path()); }

  // The sysop's command, as he would type it at his login, typing on while it runs.
  void ExpectRefused(const std::vector<std::string>& command) {
    std::vector<std::string> args = {"-u", "XDG_RUNTIME_DIR", "VINTA_RUN_DIR=" + directory_, "/usr/bin/setpriv",
                                     "--reuid=" + std::to_string(sysop_->uid), "--regid=" + std::to_string(sysop_->gid),
                                     "--clear-groups", program_};
    args.insert(args.end(), command.begin(), command.end());
    testing::PseudoTerminal terminal;
    testing::DoorProcess sysop("/usr/bin/env", args, copies_.path(), {}, terminal.device());
    terminal.Type("SECRET\r");
    EXPECT_EQ(sysop.WaitExit(10), 1) << command.back();
    EXPECT_TRUE(terminal.WaitFor("bbsvinta: cannot trust the run directory " + directory_ +
                                 ": belongs to another user (uid " + std::to_string(intruder_user_->uid) + ")"))
        << terminal.received();
    EXPECT_EQ(terminal.received().find("owned"), std::string::npos) << terminal.received();
  }
  std::optional<LocalUser> sysop_;
  std::optional<LocalUser> intruder_user_;
  std::string directory_;
  int intruder_ = -1;
  std::unique_ptr<testing::SocketPeer> fake_node_;
  testing::TempDir copies_;
  std::string program_;
};

TEST_F(ForeignRunDirectory, TheSysopsCommandsRefuseItWithoutWaitingOrSendingAKey) {
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"--nodes"}, {"--watch"}, {"--watch", "1"}})
    ExpectRefused(command);
  fake_node_->Type("p");
  ASSERT_TRUE(fake_node_->WaitFor("private\n"));
  ExpectRefused({"--nodes"});
  ExpectRefused({"--watch", "1"});
  fake_node_->Type("?");
  EXPECT_TRUE(fake_node_->WaitFor("connections=0 bytes=0\n")) << fake_node_->received();
}

}  // namespace
}  // namespace vinta
