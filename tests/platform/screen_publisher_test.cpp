/*
 * Tests the sharing of a node's screen with watchers over a Unix socket, together with the run
 * directory, the node's status and the message format behind it. Door and watcher take turns on
 * one thread: waiting for a message in TestWatcher also polls the publisher. Most publishing tests
 * open a publisher, wait for the welcome, render a changed VideoMemory and look at the frame that
 * arrives. Typed messages go the other way and come out of the publisher's Poll as keys. The later
 * tests cover file names, private directories, split messages and the minutes left.
 */
#include "platform/screen_publisher.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <limits>
#include <thread>

#include "machine/watch_protocol.h"
#include "platform/merged_keyboard.h"
#include "platform/node_lock.h"
#include "platform/run_directory.h"
#include "support/fake_keyboard.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"
#include "support/vterm_screen.h"

namespace vinta::platform {
namespace {

// A watcher's socket driven by the test.
class TestWatcher {
 public:
  // A Unix socket connects as soon as the listener has room in its queue, before the publisher
  // accepts it. Watchers can thus be made one after another without a Poll, and they queue in that
  // order.
  explicit TestWatcher(const std::string& path)
      : socket_(testing::ConnectUnixSocket(path)), connected_(socket_ >= 0) {}
  ~TestWatcher() { Close(); }
  bool connected() const { return connected_; }
  void Close() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
  }
  // The next message; the publisher is served meanwhile, as the door's loop would.
  std::optional<machine::watch::Message> Next(ScreenPublisher& publisher, double seconds = 5) {
    // Rounds wait up to 10 ms each, so seconds * 100 of them make up the time asked for: 0.1 gives
    // 10 rounds.
    for (int round = 0; round < seconds * 100; ++round) {
      // One read may bring several messages, so those already in the reader are handed out before
      // the socket is asked again.
      if (auto message = reader_.Next()) return message;
      publisher.Poll();
      pollfd readable{socket_, POLLIN, 0};
      if (poll(&readable, 1, 10) <= 0) continue;
      char bytes[65536];
      ssize_t got = recv(socket_, bytes, sizeof bytes, 0);
      // A closed connection gives the same empty result as running out of time; callers cannot
      // tell the two apart.
      if (got <= 0) return std::nullopt;
      reader_.Feed(bytes, static_cast<std::size_t>(got));
    }
    return std::nullopt;
  }
  // A failed ASSERT returns from this helper only, and the test that called it carries on.
  void Send(machine::watch::Kind kind, const std::string& payload) {
    std::string bytes = machine::watch::Encode(kind, payload);
    ASSERT_EQ(send(socket_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  }

 private:
  int socket_;
  bool connected_ = false;
  machine::watch::Reader reader_;
};

class Publishing : public ::testing::Test {
 protected:
  // The tests do not make this directory themselves, so Open has to create it.
  std::string Directory() const { return board.Path("run"); }
  std::string Socket() const { return NodeFilePath(Directory(), "1", ".sock"); }
  // The first key the publisher gives within a while.
  machine::PcKey NextKey(ScreenPublisher& publisher) {
    // Five seconds at most, in steps of 10 ms; the publisher is polled each time because typed
    // bytes reach it only then.
    for (int round = 0; round < 500; ++round) {
      machine::PcKey key = publisher.Poll();
      if (key.kind != machine::KeyKind::kNone) return key;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  // Each test gets a fixture of its own and so a new directory, which is why they can all use node
  // 1.
  testing::TempDir board;
  machine::VideoMemory video;
};

TEST_F(Publishing, TheFirstWatcherHasTheKeysAndHandsThemOnWhenItLeaves) {
  ScreenPublisher publisher;
  ASSERT_EQ(publisher.Open(Directory(), "1"), "");
  TestWatcher first(Socket());
  TestWatcher second(Socket());
  auto welcome = first.Next(publisher);
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->kind, machine::watch::Kind::kWelcome);
  EXPECT_EQ(welcome->payload, "keys");
  EXPECT_EQ(second.Next(publisher)->payload, "view");

  // The second watcher types first, yet only the holder's F10 comes out. The empty key after it
  // shows that the v was dropped and not kept for later.
  second.Send(machine::watch::Kind::kTyped, "v");
  first.Send(machine::watch::Kind::kTyped, "\x1b[21~");
  EXPECT_EQ(NextKey(publisher), (machine::PcKey{machine::KeyKind::kExtended, 68}));
  EXPECT_EQ(publisher.Poll(), machine::PcKey{});

  first.Close();
  // The publisher notices that the first watcher has left while this call polls it, and then tells
  // the second that the keys are its own.
  auto handed = second.Next(publisher);
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->kind, machine::watch::Kind::kKeys);
  second.Send(machine::watch::Kind::kTyped, "a");
  EXPECT_EQ(NextKey(publisher), (machine::PcKey{machine::KeyKind::kCharacter, 'a'}));
}

#ifdef VINTA_HAVE_VTERM
TEST_F(Publishing, FramesBringTheWatchersTerminalToTheScreenAndARepaintStartsAfresh) {
  // The last option is the least time between two frames in seconds; with 0 a changed screen is
  // sent by the very next Render.
  ScreenPublisher publisher(ScreenPublisher::Options{10, 0.2, 0});
  ASSERT_EQ(publisher.Open(Directory(), "1"), "");
  TestWatcher watcher(Socket());
  ASSERT_TRUE(watcher.Next(publisher));
  testing::VtermScreen terminal(25, 80);
  for (const char* text : {"first", "second"}) {
    for (int i = 0; text[i] != '\0'; ++i) video.Set(0, 3, 10 + i, machine::Cell{static_cast<std::uint8_t>(text[i]), 7});
    publisher.Render(video);
    auto frame = watcher.Next(publisher);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->kind, machine::watch::Kind::kFrame);
    terminal.Feed(frame->payload);
    // Text from column 10 on has nine blanks before it. The second word is longer than the first,
    // so none of the first is left behind it.
    EXPECT_EQ(terminal.RowText(3), std::string(9, ' ') + text);
  }
  publisher.Render(video);
  // Poll is given no screen and so can only note the request. The full frame follows with the next
  // Render, even though the memory has not changed.
  watcher.Send(machine::watch::Kind::kRepaint, "");
  publisher.Poll();
  auto unchanged = watcher.Next(publisher, 0.1);
  EXPECT_FALSE(unchanged) << "nothing changed, so nothing is sent";
  publisher.Render(video);
  auto full = watcher.Next(publisher);
  ASSERT_TRUE(full);
  // Searching backwards from position 0 can match only at the start, so the frame must begin with
  // the reset and the clear.
  EXPECT_EQ(full->payload.rfind("\x1b[0m\x1b[2J", 0), 0u);
}
#endif

TEST_F(Publishing, AFrameTooSoonAfterTheLastIsHeldBackAndTheWaitWakesForIt) {
  ScreenPublisher publisher(ScreenPublisher::Options{10, 0.2, 0.5});
  ASSERT_EQ(publisher.Open(Directory(), "1"), "");
  TestWatcher watcher(Socket());
  ASSERT_TRUE(watcher.Next(publisher));
  // The time is -1 while no frame is held back, positive until a held one is due, and 0 once it
  // is.
  EXPECT_EQ(publisher.PendingMilliseconds(), -1);
  publisher.Render(video);
  ASSERT_TRUE(watcher.Next(publisher));
  video.Set(0, 1, 1, machine::Cell{'!', 7});
  // This comes within half a second of the first frame, so the change is held back.
  publisher.Render(video);
  int wait = publisher.PendingMilliseconds();
  EXPECT_GT(wait, 0);
  EXPECT_LE(wait, 500);
  // Polling alone does not send the held frame; it takes another Render after the time has passed.
  EXPECT_FALSE(watcher.Next(publisher, 0.05));
  std::this_thread::sleep_for(std::chrono::milliseconds(publisher.PendingMilliseconds()));
  EXPECT_EQ(publisher.PendingMilliseconds(), 0);
  publisher.Render(video);
  auto frame = watcher.Next(publisher);
  ASSERT_TRUE(frame);
  EXPECT_NE(frame->payload.find('!'), std::string::npos);
  EXPECT_EQ(publisher.PendingMilliseconds(), -1);
}

TEST_F(Publishing, AWatcherThatTakesNothingIsDroppedAndTheRestGoOn) {
  // The first option is how long in seconds a watcher may leave a frame untaken, kept short here
  // so that the test ends soon.
  ScreenPublisher publisher(ScreenPublisher::Options{0.05, 0.2, 0});
  ASSERT_EQ(publisher.Open(Directory(), "1"), "");
  TestWatcher stuck(Socket());
  TestWatcher reading(Socket());
  ASSERT_TRUE(stuck.Next(publisher));
  ASSERT_TRUE(reading.Next(publisher));
  // Every frame repaints every cell, until the stuck watcher's socket is full and it
  // has sat on a frame for longer than it may.
  for (int round = 0; round < 2000 && publisher.watcher_count() == 2; ++round) {
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        video.Set(0, row, column, machine::Cell{static_cast<std::uint8_t>('A' + round % 26), static_cast<std::uint8_t>(round)});
    publisher.Render(video);
    // This watcher has to take each frame as it comes, or its own socket would fill up and it
    // would be dropped too.
    ASSERT_TRUE(reading.Next(publisher));
    // The pause lets time pass as well as frames: 2000 rounds last at least two seconds, far
    // beyond the 0.05 allowed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(publisher.watcher_count(), 1u);
  video.Set(0, 1, 1, machine::Cell{'!', 7});
  publisher.Render(video);
  EXPECT_TRUE(reading.Next(publisher));
}

TEST_F(Publishing, EndSendsTheLastFrameTellsHowTheSessionEndedAndClearsTheNodesFiles) {
  ScreenPublisher publisher;
  ASSERT_EQ(publisher.Open(Directory(), "1"), "");
  // This writes a status file, without which the check that End removes it would prove nothing.
  ASSERT_EQ(publisher.SetStatus(NodeStatus{}), "");
  TestWatcher watcher(Socket());
  ASSERT_TRUE(watcher.Next(publisher));
  video.Set(0, 1, 1, machine::Cell{'!', 7});
  // No Render shows the last change before this, so End has to send the frame itself, ahead of the
  // message that closes the session.
  publisher.End(video, "the caller quit");
  auto last_frame = watcher.Next(publisher);
  ASSERT_TRUE(last_frame);
  EXPECT_EQ(last_frame->kind, machine::watch::Kind::kFrame);
  auto ended = watcher.Next(publisher);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->kind, machine::watch::Kind::kEnded);
  EXPECT_EQ(ended->payload, "the caller quit");
  EXPECT_FALSE(watcher.Next(publisher, 0.2));
  EXPECT_NE(access(Socket().c_str(), F_OK), 0);
  EXPECT_NE(access(NodeFilePath(Directory(), "1", ".status").c_str(), F_OK), 0);
  // The lock is free although the publisher still exists, so another door can take the node right
  // after End.
  EXPECT_FALSE(NodeLock::Held(NodeFilePath(Directory(), "1", ".lock")));
}

TEST_F(Publishing, ALiveDoorOfTheNodeIsRefusedAndAKilledOnesSocketIsReplaced) {
  // Held in an optional so that it can be destroyed halfway through the test, which frees the
  // node.
  std::optional<ScreenPublisher> live(std::in_place);
  ASSERT_EQ(live->Open(Directory(), "1"), "");
  ScreenPublisher second;
  // Both publishers live in this process, so the lock must hold between two openings by one
  // process, and the holder named is the test itself.
  std::string refusal = second.Open(Directory(), "1");
  EXPECT_NE(refusal.find("node 1 is published by another live door: it is held by process " +
                         std::to_string(getpid())),
            std::string::npos)
      << refusal;
  TestWatcher watcher(Socket());
  ASSERT_TRUE(watcher.Next(*live)) << "the live door keeps its socket";

  // What a killed door leaves: its socket file and an unheld lock.
  live.reset();
  // Binding creates the socket file and closing does not remove it, so a file stays behind with
  // nobody listening.
  int left = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The copy adds no terminator; the zeroed address and the byte kept free at its end supply one.
  Socket().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(left);
  ScreenPublisher next;
  ASSERT_EQ(next.Open(Directory(), "1"), "");
  TestWatcher again(Socket());
  EXPECT_TRUE(again.Next(next));
}

TEST_F(Publishing, MergedKeyboardLosesNoKeyWhenBothHaveOne) {
  testing::FakeKeyboard terminal;
  testing::FakeKeyboard watcher;
  MergedKeyboard keyboard(terminal, watcher);
  terminal.Type("ab");
  watcher.Type("x");
  std::string got;
  // While both have keys they take turns: a from the terminal, x from the watcher, then b.
  for (machine::PcKey key = keyboard.Poll(); key.kind != machine::KeyKind::kNone; key = keyboard.Poll()) got += static_cast<char>(key.code);
  EXPECT_EQ(got, "axb");
}

TEST(RunDirectory, OnlyAPrivateDirectoryOfOursIsUsed) {
  testing::TempDir board;
  std::string open_one = board.MakeDirectory("open");
  // Set outright because the mode given at creation depends on the umask. The directory is then
  // narrowed from 0755 to 0700 and not refused.
  ASSERT_EQ(chmod(open_one.c_str(), 0755), 0);
  EXPECT_EQ(MakePrivateDirectory(open_one), "");
  struct stat found {};
  ASSERT_EQ(stat(open_one.c_str(), &found), 0);
  EXPECT_EQ(found.st_mode & 0777, 0700u);

  // The link leads to a directory that was just accepted, so it is refused for being a link and
  // not for its target.
  ASSERT_EQ(symlink(open_one.c_str(), board.Path("link").c_str()), 0);
  EXPECT_NE(MakePrivateDirectory(board.Path("link")).find("not a directory"), std::string::npos);
  // Only root can give a directory to another user, so an ordinary run skips this part.
  if (geteuid() == 0) {
    std::string theirs = board.MakeDirectory("theirs");
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_NE(MakePrivateDirectory(theirs).find("belongs to another user"), std::string::npos);
  }
}

TEST(RunDirectory, AnyNodeNameMakesOnePlainFileAndComesBack) {
  testing::TempDir board;
  // One name holds a slash, one is the parent directory, and %2F looks like an escaped slash but
  // must come back as those three characters.
  for (const std::string node : {"1", "A B/", "%2F", "..", "NODE-7_X"}) {
    std::string path = NodeFilePath(board.path(), node, ".lock");
    EXPECT_EQ(path.find('/', board.path().size() + 1), std::string::npos) << node;
    // Taking the lock creates the file. The lock ends with each round but the file stays, which is
    // how the names are found afterwards.
    NodeLock lock(path);
    ASSERT_TRUE(lock.taken()) << node;
  }
  // The names come back decoded and in byte order, with % before the dot, digits and capitals.
  EXPECT_EQ(NodesInDirectory(board.path()), (std::vector<std::string>{"%2F", "..", "1", "A B/", "NODE-7_X"}));
  // Variables are looked up through a function passed in, so the test need not change the
  // environment of the process.
  EXPECT_EQ(RunDirectoryPath([](const char* name) { return std::string(name) == "VINTA_RUN_DIR" ? "/srv/run" : nullptr; },
                             "/srv/bbs/vinta"),
            "/srv/run");
  // Nothing outside the board's own directory: another board, or another user's
  // /tmp, never holds its nodes.
  for (const char* runtime : {"XDG_RUNTIME_DIR", "VINTA_RUN_DIR"})
    EXPECT_EQ(RunDirectoryPath([runtime](const char* name) { return std::string(name) == runtime ? "" : nullptr; },
                               "/srv/bbs/vinta"),
              "/srv/bbs/vinta/.run")
        << runtime;
  EXPECT_EQ(RunDirectoryPath([](const char* name) { return std::string(name) == "XDG_RUNTIME_DIR" ? "/run/user/7" : nullptr; },
                             "/srv/bbs/vinta"),
            "/srv/bbs/vinta/.run");
}

TEST(WatchProtocol, MessagesSurviveAnySplitAndAnOversizedOneBreaksTheReader) {
  std::string bytes = machine::watch::Encode(machine::watch::Kind::kFrame, std::string(300, 'x')) + machine::watch::Encode(machine::watch::Kind::kEnded, "");
  // A message is a kind byte, four length bytes and the payload, so the first takes 5 + 300 = 305
  // bytes. The splits fall after the kind, inside the length, after the header, between the
  // messages and at the very end, where the second Feed brings nothing.
  for (std::size_t split : {std::size_t{1}, std::size_t{4}, std::size_t{5}, std::size_t{305}, bytes.size()}) {
    machine::watch::Reader reader;
    reader.Feed(bytes.data(), split);
    std::vector<machine::watch::Message> got;
    while (auto message = reader.Next()) got.push_back(*message);
    reader.Feed(bytes.data() + split, bytes.size() - split);
    while (auto message = reader.Next()) got.push_back(*message);
    ASSERT_EQ(got.size(), 2u) << split;
    EXPECT_EQ(got[0].payload, std::string(300, 'x'));
    EXPECT_EQ(got[1].kind, machine::watch::Kind::kEnded);
  }
  machine::watch::Reader reader;
  std::string huge = "F\x7f\xff\xff\xff";
  // Only a header is fed, with a length of about two gigabytes or more. The reader must give up on
  // the length alone and not wait for the payload.
  reader.Feed(huge.data(), huge.size());
  EXPECT_FALSE(reader.Next());
  EXPECT_TRUE(reader.broken());
}

// A status file may hold any numbers: the minutes left keep their sign, without overflow.
TEST(NodeStatus, MinutesLeftOfNumbersAtTheirExtremes) {
  constexpr long kMost = std::numeric_limits<long>::max();
  constexpr long kLeast = std::numeric_limits<long>::min();
  // What is left is seconds_left less the time since written_at. The first two cases overflow when
  // the elapsed second is applied, as in kMost - (-1); the last two overflow already in now -
  // written_at. Only the sign is checked.
  const struct {
    long seconds_left;
    long written_at;
    long now;
    bool positive;
  } cases[] = {
      {kMost, 0, -1, true},
      {kLeast, 0, 1, false},
      {0, kLeast, kMost, false},
      {0, kMost, kLeast, true},
  };
  for (const auto& c : cases) {
    NodeStatus status;
    status.seconds_left = c.seconds_left;
    status.written_at = c.written_at;
    EXPECT_EQ(status.MinutesLeft(c.now) > 0, c.positive) << c.seconds_left << " " << c.written_at << " " << c.now;
  }
}

TEST(NodeStatus, MinutesLeftCountOnUnlessTheClockIsStoppedAndTheTextComesBack) {
  NodeStatus status;
  status.node = "1";
  status.caller = "John Smith";
  status.where = "chat";
  status.address = "[2001:db8::5]:4242";
  status.seconds_left = 45 * 60;
  status.written_at = 1000;
  // Whole minutes plus one: 2700 seconds give 45 + 1 = 46. After 60 seconds 2640 give 44 + 1 = 45,
  // and one second later 2639 give 43 + 1 = 44.
  EXPECT_EQ(status.MinutesLeft(1000), 46);
  EXPECT_EQ(status.MinutesLeft(1000 + 60), 45);
  EXPECT_EQ(status.MinutesLeft(1000 + 61), 44);
  status.clock_running = false;
  // With the clock stopped the 600 seconds since writing do not count, and the result is again
  // that of the full 2700.
  EXPECT_EQ(status.MinutesLeft(1000 + 600), 46);
  // The address has colons and brackets of its own, which must not be taken for part of the text's
  // format.
  NodeStatus back = ParseStatus(StatusText(status));
  EXPECT_EQ(back.caller, "John Smith");
  EXPECT_EQ(back.where, "chat");
  EXPECT_EQ(back.address, "[2001:db8::5]:4242");
  EXPECT_EQ(back.seconds_left, 2700);
  EXPECT_FALSE(back.clock_running);
}

}  // namespace
}  // namespace vinta::platform
