// bbsvinta --probe as cron runs it: the real program on a list of loopback boards,
// its summary, its exit code, the marks it writes and the dates beside the list,
// real doors whose callers sit in the list's menu and search, which it never
// waits for, another writer's lock on the list, which it does, the reach that keeps it off this
// host unless the sysop lets it connect anywhere, its bounds against a name server
// that never answers, and the signals that stop it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/board_lists.h"
#include "support/child_process.h"
#include "support/demo_door.h"
#include "support/door_process.h"
#include "support/program_run.h"
#include "support/silent_listener.h"
#include "support/silent_name_server.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

constexpr int kTimeout = 2;

// A record as the conversion writes it: the name, host:port at column 21.
std::string Record(const std::string& name, const std::string& address) {
  std::string record(79, ' ');
  record.replace(0, name.size(), name);
  record.replace(20, address.size(), address);
  return record;
}

std::string Loopback(int port) { return "127.0.0.1:" + std::to_string(port); }

// True when the system's resolver answers "localhost" from /etc/hosts, so that
// looking it up asks no name server.
bool LocalhostIsInHostsFile() {
  std::ifstream hosts("/etc/hosts");
  for (std::string text; std::getline(hosts, text);) {
    std::istringstream words(text);
    std::string address;
    words >> address;
    if (address != "127.0.0.1") continue;
    for (std::string name; words >> name;)
      if (name == "localhost") return true;
  }
  return false;
}

// The text with every run of digits as one '#': dates and ports of any value.
std::string DigitsMasked(const std::string& text) {
  std::string masked;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool digit = text[at] >= '0' && text[at] <= '9';
    if (!digit) masked += text[at];
    if (digit && (at == 0 || text[at - 1] < '0' || text[at - 1] > '9')) masked += '#';
  }
  return masked;
}

using Outcome = testing::ProgramRun;

// The probe's words for a test's list, first those that every probe of these
// tests is given: its boards are on loopback.
std::vector<std::string> ProbeArguments(const std::string& list, const std::vector<std::string>& options) {
  std::vector<std::string> arguments = {"--probe", list, "--reach", "any"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return arguments;
}

// Whether the process holds the file open: it has come to the step that opens it.
bool HoldsOpen(int pid, const std::string& path) {
  const std::filesystem::path descriptors = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
    if (std::filesystem::read_symlink(entry.path(), error) == path) return true;
  }
  return false;
}

// Waits until the process holds the file open, or the time is up.
bool AwaitOpen(int pid, const std::string& path, double timeout_seconds) {
  const double end = testing::MonotonicSeconds() + timeout_seconds;
  while (!HoldsOpen(pid, path)) {
    if (testing::MonotonicSeconds() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The list's lock as another probe or a conversion holds it while it puts its new
// list in place: a write lock on the lock file, on an open file description of its own.
class WritersLock {
 public:
  explicit WritersLock(const std::string& path) : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) {
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    held_ = fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &lock) == 0;
  }
  ~WritersLock() { Release(); }
  bool held() const { return held_; }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  bool held_ = false;
};

class ProbeE2eTest : public ::testing::Test {
 protected:
  // The probe as a process of the test's, which it may send signals; its standard
  // output and error in out.txt and err.txt.
  std::unique_ptr<testing::DoorProcess> Launch(const std::vector<std::string>& options,
                                               std::function<void()> in_child = {}) {
    dir_.Write("out.txt", "");
    testing::DoorProcess::Streams streams{.output_device = dir_.Path("out.txt"), .stderr_file = dir_.Path("err.txt")};
    streams.in_child = std::move(in_child);
    return std::make_unique<testing::DoorProcess>(VINTA_BINARY, ProbeArguments("NET.LST", options), dir_.path(),
                                                  std::vector<std::string>{}, streams);
  }
  FILE* Start(const std::string& arguments) {
    return testing::StartProgram(VINTA_BINARY, dir_.path(), "--probe " + arguments);
  }
  Outcome Finish(FILE* pipe) { return testing::FinishProgram(pipe, dir_.path()); }
  std::string Marks() const {
    const std::string list = dir_.Read("NET.LST");
    std::string marks;
    for (std::size_t end = 79; end <= list.size(); end += 79) marks += list[end - 1];
    return marks;
  }

  testing::TempDir dir_;
  testing::TcpListener answering_;
};

TEST_F(ProbeE2eTest, AnsweringRefusingAndSilentBoardsAreMarkedWithinTheTimeout) {
  testing::ClosedPort closed;
  testing::SilentListener silent;
  std::string list = Record("Up", Loopback(answering_.port())) + Record("Refusing", Loopback(closed.port())) +
                     Record("Silent", Loopback(silent.port())) + Record("No port", "bbs.example.com");
  std::string expected_marks = "+-- ";
  std::string expected_dates = Loopback(answering_.port()) + " ";
  const bool by_name = LocalhostIsInHostsFile();
  if (by_name) {
    list += Record("By name", "localhost:" + std::to_string(answering_.port()));
    expected_marks += "+";
  }
  dir_.Write("NET.LST", list);

  const double start = testing::MonotonicSeconds();
  const Outcome run = Finish(Start("NET.LST --reach any --timeout " + std::to_string(kTimeout)));
  const double seconds = testing::MonotonicSeconds() - start;
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with(std::to_string(by_name ? 4 : 3) + " probed in ")) << run.out;
  EXPECT_TRUE(run.out.ends_with(std::string(" s: ") + (by_name ? "2" : "1") +
                                " answered, 2 silent, 0 unresolved; 1 not tried (no host:port)\n"))
      << run.out;
  EXPECT_EQ(DigitsMasked(run.out),
            "# probed in #.# s: # answered, # silent, # unresolved; # not tried (no host:port)\n");
  EXPECT_EQ(Marks(), expected_marks);
  const std::string dates = dir_.Read("NET.SEN");
  EXPECT_TRUE(dates.starts_with(Loopback(answering_.port()) + " ")) << dates;
  EXPECT_EQ(DigitsMasked(dates), std::string("#.#.#.#:# #-#-#\n") + (by_name ? "localhost:# #-#-#\n" : "")) << dates;
  EXPECT_LT(seconds, 3 * kTimeout) << "the silent board is given up after its time";
}

TEST_F(ProbeE2eTest, ABoardOnThisHostIsLeftAloneUnlessTheReachIsAny) {
  std::string list = Record("Here", Loopback(answering_.port()));
  list.back() = '+';
  dir_.Write("NET.LST", list);

  const Outcome kept_off = Finish(Start("NET.LST"));
  ASSERT_EQ(kept_off.code, 0) << kept_off.err;
  EXPECT_EQ(DigitsMasked(kept_off.out),
            "# probed in #.# s: # answered, # silent, # unresolved; # not tried (not the public internet's)\n");
  EXPECT_TRUE(kept_off.out.starts_with("0 probed in ")) << kept_off.out;
  EXPECT_EQ(Marks(), " ") << "not tried: the earlier verdict no longer stands";
  EXPECT_EQ(dir_.Read("NET.SEN"), "") << "no answer";
  EXPECT_EQ(answering_.Accept(0), -1) << "the board on this host was connected to";

  const Outcome anywhere = Finish(Start("NET.LST --reach any"));
  ASSERT_EQ(anywhere.code, 0) << anywhere.err;
  EXPECT_TRUE(anywhere.out.starts_with("1 probed in ")) << anywhere.out;
  EXPECT_EQ(Marks(), "+");
  const int connection = answering_.Accept(kTimeout);
  EXPECT_GE(connection, 0) << "--reach any connects to this host";
  if (connection >= 0) close(connection);
}

TEST_F(ProbeE2eTest, AnotherWritersLockIsWaitedForAndOneNeverLetGoLeavesTheListAsItWas) {
  const std::string list = Record("Up", Loopback(answering_.port()));
  dir_.Write("NET.LST", list);
  auto writer = std::make_unique<WritersLock>(dir_.Path("NET.LCK"));
  ASSERT_TRUE(writer->held());
  const Outcome run = Finish(Start("NET.LST --reach any --lock-wait 1"));
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "bbsvinta: NET.LST: still being written by another program after waiting 1 s for its lock "
            "NET.LCK; nothing written\n");
  EXPECT_EQ(dir_.Read("NET.LST"), list);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("NET.SEN")));

  std::unique_ptr<testing::DoorProcess> probe = Launch({"--lock-wait", "60"});
  ASSERT_TRUE(AwaitOpen(probe->pid(), dir_.Path("NET.LCK"), 10)) << "it never came to wait for the lock";
  EXPECT_EQ(dir_.Read("NET.LST"), list) << "written under another writer's lock";
  writer.reset();
  EXPECT_EQ(probe->WaitExit(10), 0) << dir_.Read("err.txt");
  EXPECT_EQ(Marks(), "+");
  EXPECT_EQ(Finish(Start("MISSING.LST")).code, 1);
  EXPECT_EQ(Finish(Start("NET.LST --timeout 0")).code, 2);
}

TEST_F(ProbeE2eTest, EachEndingSignalStopsTheProbeWhileItConnectsAndNothingIsWritten) {
  testing::SilentListener silent;
  const std::string list = Record("Up", Loopback(answering_.port())) + Record("Silent", Loopback(silent.port()));
  struct Case {
    int signal_number;
    const char* name;
  };
  for (const Case& c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}, Case{SIGHUP, "SIGHUP"}}) {
    dir_.Write("NET.LST", list);
    std::unique_ptr<testing::DoorProcess> probe = Launch({"--timeout", "60"});
    // The answering board's connection: the probe is waiting for the silent one.
    const int connection = answering_.Accept(10);
    ASSERT_GE(connection, 0) << c.name;
    close(connection);
    kill(probe->pid(), c.signal_number);
    EXPECT_EQ(probe->WaitExit(10), 128 + c.signal_number) << c.name << ": it went on after the signal";
    EXPECT_EQ(dir_.Read("err.txt"), std::string("bbsvinta: NET.LST: stopped by ") + c.name + "; nothing written\n");
    EXPECT_EQ(dir_.Read("out.txt"), "") << c.name;
    EXPECT_EQ(dir_.Read("NET.LST"), list) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("NET.SEN"))) << c.name;
  }
}

TEST_F(ProbeE2eTest, ASignalEndsTheWaitForTheListsLock) {
  const std::string list = Record("Up", Loopback(answering_.port()));
  dir_.Write("NET.LST", list);
  WritersLock writer(dir_.Path("NET.LCK"));
  ASSERT_TRUE(writer.held());
  std::unique_ptr<testing::DoorProcess> probe = Launch({"--lock-wait", "60"});
  const int connection = answering_.Accept(10);
  ASSERT_GE(connection, 0);
  close(connection);
  // Past its connects the probe waits for the list's lock.
  ASSERT_TRUE(AwaitOpen(probe->pid(), dir_.Path("NET.LCK"), 10));
  kill(probe->pid(), SIGTERM);
  EXPECT_EQ(probe->WaitExit(10), 128 + SIGTERM) << "it went on waiting for the lock after the signal";
  EXPECT_EQ(dir_.Read("err.txt"), "bbsvinta: NET.LST: stopped by SIGTERM; nothing written\n");
  EXPECT_EQ(dir_.Read("NET.LST"), list);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("NET.SEN")));
}

// More names than the probe looks up at once (64), in a namespace whose only name
// server takes every query and never answers: each lookup would hang for 30 s.
TEST_F(ProbeE2eTest, ANameServerThatNeverAnswersCostsOneTimeout) {
  if (const std::string why = testing::SilentNameServer::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  testing::SilentNameServer name_server;
  std::string list;
  const int names = 100;
  for (int board = 1; board <= names; ++board)
    list += Record("Board " + std::to_string(board), "board-" + std::to_string(board) + ".test:23");
  dir_.Write("NET.LST", list);

  const double start = testing::MonotonicSeconds();
  std::unique_ptr<testing::DoorProcess> probe = Launch({"--timeout", std::to_string(kTimeout)}, name_server.Entry());
  const int code = probe->WaitExit(10 * kTimeout);
  const double seconds = testing::MonotonicSeconds() - start;
  ASSERT_EQ(code, 0) << dir_.Read("err.txt");
  EXPECT_GT(name_server.Queries(), 0U) << "the lookups never reached the namespace's name server";
  EXPECT_EQ(DigitsMasked(dir_.Read("out.txt")), "# probed in #.# s: # answered, # silent, # unresolved\n");
  EXPECT_TRUE(dir_.Read("out.txt").ends_with(" s: 0 answered, 0 silent, 100 unresolved\n")) << dir_.Read("out.txt");
  EXPECT_EQ(Marks(), std::string(names, '-'));
  EXPECT_LT(seconds, 2 * kTimeout) << "names waited for threads that unanswered lookups held";
}

// The read locks on the file at path (an open file description's, as the doors
// take them), from /proc/locks, which names the file by its inode.
int ReadLocksOn(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return -1;
  std::ifstream locks("/proc/locks");
  int count = 0;
  for (std::string text; std::getline(locks, text);) {
    std::istringstream words(text);
    std::string number, kind, advisory, type, pid, file;
    words >> number >> kind >> advisory >> type >> pid >> file;
    if (kind == "OFDLCK" && type == "READ" && file.ends_with(":" + std::to_string(info.st_ino))) ++count;
  }
  return count;
}

// Real doors of the demo board, with an internet list in its catalog: one caller
// sits at the list's search menu, another at a More prompt of a text search of it.
// Each door holds the list open under its read lock while its caller thinks.
TEST(ProbeWithCallers, FinishesWhileCallersSitAtTheListsMenuAndAtAMorePrompt) {
  namespace prompt = testing::prompt;
  testing::TcpListener answering;
  testing::DemoBoard board(VINTA_SOURCE_DIR);
  std::string list;
  for (int n = 1; n <= 3; ++n)
    list += testing::InternetRecord("Answering " + std::to_string(n), Loopback(answering.port()));
  for (int n = 1; n <= 40; ++n) list += testing::InternetRecord("Board " + std::to_string(n), "no-port.example");
  board.dir().Write("VINTA.BBS", testing::CatalogLine("76", "64", "telnet:NET.LST", "Telnet boards"));
  board.dir().Write("VINTA.HED", "NET.LST\r\nBoard name          Address\r\n-\r\n");
  board.dir().Write("LIST/NET.LST", list);
  board.SetCaller(1, "MENU", "CALLER");
  board.SetCaller(2, "MORE", "CALLER");
  testing::PseudoTerminal menu_line;
  testing::PseudoTerminal more_line;
  testing::DemoDoor at_menu(board, menu_line, {.command = {VINTA_BINARY}, .node = 1});
  testing::DemoDoor at_more(board, more_line, {.command = {VINTA_BINARY}, .node = 2});
  testing::DemoCaller& menu = at_menu.caller();
  testing::DemoCaller& more = at_more.caller();
  ASSERT_TRUE(menu.LogIn() && menu.OpenList(1)) << menu.stuck();
  ASSERT_TRUE(more.LogIn() && more.OpenList(1) && more.Step("T", prompt::kText) &&
              more.Step("Board", prompt::kTextWhere) && more.Step("E", prompt::kMore))
      << more.stuck();
  const std::string path = board.dir().Path("LIST/NET.LST");
  ASSERT_EQ(ReadLocksOn(path), 2) << "the callers' doors do not hold the list as they think";

  const Outcome run = testing::FinishProgram(
      testing::StartProgram(VINTA_BINARY, board.path(), "--probe LIST/NET.LST --reach any --lock-wait 1"),
      board.path());
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(DigitsMasked(run.out),
            "# probed in #.# s: # answered, # silent, # unresolved; # not tried (no host:port)\n");
  EXPECT_TRUE(run.out.ends_with(" s: 3 answered, 0 silent, 0 unresolved; 40 not tried (no host:port)\n")) << run.out;
  const std::string written = board.dir().Read("LIST/NET.LST");
  ASSERT_EQ(written.size(), list.size());
  for (std::size_t record = 0; record < 3; ++record) EXPECT_EQ(written[record * 79 + 78], '+') << record;

  // Each door goes on reading the list as it was when it opened it, whole: the
  // search under way, and the menu's next search. Back at the menu, a door opens
  // the list again and finds the new marks.
  int reached = 0;
  while (reached == 0) reached = more.StepAny("Y", {prompt::kMore, prompt::kSearchMenu});
  EXPECT_EQ(reached, 1) << more.stuck();
  const auto search_for_the_first = [&menu] {
    return menu.Step("T", prompt::kText) && menu.Step("Answering 1", prompt::kTextWhere) &&
           menu.Step("E", prompt::kSearchMenu);
  };
  ASSERT_TRUE(search_for_the_first()) << menu.stuck();
  EXPECT_NE(menu_line.received().find(list.substr(0, 79)), std::string::npos) << menu_line.received();
  EXPECT_EQ(menu_line.received().find(written.substr(0, 79)), std::string::npos) << "the open list changed";
  ASSERT_TRUE(search_for_the_first()) << menu.stuck();
  EXPECT_NE(menu_line.received().find(written.substr(0, 79)), std::string::npos) << menu_line.received();
  EXPECT_TRUE(menu.Step("Q", prompt::kCommand) && menu.Step("Q", prompt::kReturning)) << menu.stuck();
  EXPECT_TRUE(more.Step("Q", prompt::kCommand) && more.Step("Q", prompt::kReturning)) << more.stuck();
  EXPECT_EQ(at_menu.process().WaitExit(30), 0);
  EXPECT_EQ(at_more.process().WaitExit(30), 0);
}

}  // namespace
}  // namespace vinta
