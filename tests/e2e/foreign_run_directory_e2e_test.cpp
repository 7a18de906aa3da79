// Run directories and nodes of other local users, played by fake nodes (needs root
// and the users vinta-sysop and vinta-intruder, which scripts/test makes):
// - a run directory that another local user made first where the sysop's would be
//   (a shared place such as /tmp/bbsvinta-<uid>, which an older set-up names in
//   VINTA_RUN_DIR). The sysop's --nodes and --watch, run as a user of their own or as
//   root, must refuse it whole: without waiting on what it holds, showing what it
//   says or sending it a key.
// - the board user's node, which root may watch: its frames reach root's terminal
//   only as far as they draw a screen.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "machine/screen_diff.h"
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

// What a fake node sends every watcher: the keys and frames that would retitle the
// terminal and clear it.
const std::string kRetitled = machine::watch::Encode(machine::watch::Kind::kWelcome, "keys") +
                              machine::watch::Encode(machine::watch::Kind::kFrame, "\x1b]2;owned\x07\x1b[2J");

// A fake node: a live lock and a socket that welcomes a watcher with its bytes, beside
// a FIFO lock and a status that never ends, in a directory of the given mode. What
// reached it is told to the test when it asks.
class FakeNode {
 public:
  FakeNode(std::string directory, mode_t mode, std::string welcome, int control)
      : directory_(std::move(directory)), mode_(mode), welcome_(std::move(welcome)), control_(control) {}

  int Serve() {
    if (mkdir(directory_.c_str(), mode_) != 0 || chmod(directory_.c_str(), mode_) != 0) return 10;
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
      [[maybe_unused]] ssize_t sent = send(peer, welcome_.data(), welcome_.size(), MSG_NOSIGNAL);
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
  mode_t mode_;
  std::string welcome_;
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
    program_ = ProgramTheSysopMayRun();
  }
  void TearDown() override {
    if (node_ > 0) {
      kill(node_, SIGKILL);
      testing::WaitForChild(node_, 5);
    }
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }

  // The user's fake node in a directory of its own making.
  void StartFakeNode(const LocalUser& user, const std::string& directory, mode_t mode, const std::string& welcome) {
    directory_ = directory;
    std::filesystem::remove_all(directory_);
    testing::SocketPair control;
    node_ = testing::ForkAs(user, [&] {
      close(control.peer);
      return FakeNode(directory_, mode, welcome, control.door).Serve();
    });
    close(control.door);
    fake_node_ = std::make_unique<testing::SocketPeer>(control.peer);
    ASSERT_TRUE(fake_node_->WaitFor("ready\n")) << fake_node_->received();
  }
  // The intruder's node in /tmp, where the sysop's run directory would be.
  void StartIntrudersNode(const std::string& name, mode_t mode) {
    StartFakeNode(*intruder_user_, "/tmp/" + name, mode, kRetitled);
  }
  // A board directory of the sysop's.
  void GiveBoardToTheSysop() { ASSERT_EQ(chown(board_.path().c_str(), sysop_->uid, sysop_->gid), 0); }

  // The build tree may be closed to other users: then the sysop runs a copy.
  std::string ProgramTheSysopMayRun() { return testing::ProgramOthersMayRun(VINTA_BINARY, copies_.path()); }

  // The sysop's command, as he would type it at his login, typing on while it runs.
  void ExpectRefused(const std::vector<std::string>& command) {
    std::vector<std::string> args = {"-u", "XDG_RUNTIME_DIR", "VINTA_RUN_DIR=" + directory_, "/usr/bin/setpriv",
                                     "--reuid=" + std::to_string(sysop_->uid), "--regid=" + std::to_string(sysop_->gid),
                                     "--clear-groups", program_};
    args.insert(args.end(), command.begin(), command.end());
    ExpectRefusedAs("/usr/bin/env", args, command.back(),
                    "belongs to another user (uid " + std::to_string(intruder_user_->uid) + ")");
  }
  // The program refuses the run directory for the reason, without showing what the
  // fake node holds.
  void ExpectRefusedAs(const std::string& program, const std::vector<std::string>& args, const std::string& what,
                       const std::string& why) {
    testing::PseudoTerminal terminal;
    testing::DoorProcess command(program, args, copies_.path(), {}, terminal.device());
    terminal.Type("SECRET\r");
    EXPECT_EQ(command.WaitExit(10), 1) << what;
    EXPECT_TRUE(terminal.WaitFor("bbsvinta: cannot trust the run directory " + directory_ + ": " + why + "."))
        << terminal.received();
    EXPECT_EQ(terminal.received().find("owned"), std::string::npos) << terminal.received();
  }
  void ExpectNothingReachedTheNode() {
    fake_node_->Type("?");
    EXPECT_TRUE(fake_node_->WaitFor("connections=0 bytes=0\n")) << fake_node_->received();
  }

  std::optional<LocalUser> sysop_;
  std::optional<LocalUser> intruder_user_;
  std::string directory_;
  int node_ = -1;
  std::unique_ptr<testing::SocketPeer> fake_node_;
  testing::TempDir copies_;
  testing::TempDir board_;
  std::string program_;
};

TEST_F(ForeignRunDirectory, TheSysopsCommandsRefuseItWithoutWaitingOrSendingAKey) {
  ASSERT_NO_FATAL_FAILURE(StartIntrudersNode("bbsvinta-" + std::to_string(sysop_->uid), 0755));
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"--nodes"}, {"--watch"}, {"--watch", "1"}})
    ExpectRefused(command);
  fake_node_->Type("p");
  ASSERT_TRUE(fake_node_->WaitFor("private\n"));
  ExpectRefused({"--nodes"});
  ExpectRefused({"--watch", "1"});
  ExpectNothingReachedTheNode();
}

// Root naming the directory trusts it no more than its owner: only his own or the
// board directory owner's.
TEST_F(ForeignRunDirectory, RootRefusesANamedDirectoryOfNeitherRootNorTheBoardsOwner) {
  // A name of root's set-up, not one that the test above takes meanwhile.
  ASSERT_NO_FATAL_FAILURE(StartIntrudersNode("vinta-run-" + std::to_string(getpid()), 0700));
  ASSERT_NO_FATAL_FAILURE(GiveBoardToTheSysop());
  const std::string why = "belongs to another user (uid " + std::to_string(intruder_user_->uid) +
                          "), neither root nor the owner of the board directory " + board_.path() + " (uid " +
                          std::to_string(sysop_->uid) + ")";
  for (const char* command : {"--nodes", "--watch"})
    ExpectRefusedAs("/usr/bin/env", {"VINTA_RUN_DIR=" + directory_, VINTA_BINARY, "--board", board_.path(), command},
                    command, why);
  ExpectNothingReachedTheNode();
}

// The board user's node may be a fake: root's terminal gets what a screen diff draws
// and nothing else, not even split between frames, so that neither his clipboard nor
// his title changes and nothing answers in his name.
TEST_F(ForeignRunDirectory, RootWatchingTheBoardUsersNodeGetsOnlyItsScreen) {
  ASSERT_NO_FATAL_FAILURE(GiveBoardToTheSysop());
  machine::Frame frame;
  const std::string text = "BOARD SCREEN";
  for (std::size_t i = 0; i < text.size(); ++i)
    frame.At(3, 10 + static_cast<int>(i)) = machine::Cell{static_cast<std::uint8_t>(text[i]), 0x1E};
  frame.cursor_row = 1;
  frame.cursor_column = 30;
  const std::string screen = machine::ScreenDiff(std::nullopt, frame);
  const std::string clipboard = "\x1b]52;c;b3duZWQ=\x07";
  const std::string title = "\x1b]2;owned\x1b\\";
  using machine::watch::Encode;
  using machine::watch::Kind;
  const std::string welcome = Encode(Kind::kWelcome, "keys") + Encode(Kind::kFrame, clipboard.substr(0, 5)) +
                              Encode(Kind::kFrame, clipboard.substr(5) + screen + title.substr(0, 3)) +
                              Encode(Kind::kFrame, title.substr(3) + "\x1bP$qm\x1b\\\x1b[21t\x9b" "6nTHE-END");
  ASSERT_NO_FATAL_FAILURE(StartFakeNode(*sysop_, board_.Path(".run"), 0700, welcome));
  testing::PseudoTerminal terminal;
  testing::DoorProcess watcher(VINTA_BINARY, {"--watch", "1"}, board_.path(), {"VINTA_RUN_DIR="}, terminal.device());
  ASSERT_TRUE(terminal.WaitFor("THE-END")) << terminal.received();
  terminal.Type("\x1d");
  EXPECT_TRUE(terminal.WaitFor("Detached from node 1; the session goes on.")) << terminal.received();
  EXPECT_EQ(watcher.WaitExit(10), 0);
  const std::string& shown = terminal.received();
  EXPECT_NE(shown.find(screen), std::string::npos) << shown;
  for (const char* hostile : {"\x1b]52", "owned", "\x1bP", "$q", "\x1b[21t", "\x9b"})
    EXPECT_EQ(shown.find(hostile), std::string::npos) << hostile << " in " << shown;
}

}  // namespace
}  // namespace vinta
