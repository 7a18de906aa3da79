// Local maintenance in a real terminal: the program runs in a tmux pane, the test
// types with send-keys and reads the pane with capture-pane.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <optional>
#include <thread>

#include "support/door_scenario.h"
#include "support/local_user.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

// The output of a shell command.
std::string Output(const std::string& command) {
  // A pipe that cannot be opened gives an empty string, the same as a silent command. The exit
  // status is dropped here, so a test that needs it has the command echo EXIT=$? into the output.
  // Standard error is included only where the command redirects it.
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  pclose(pipe);
  return output;
}

// Makes the text one word for a POSIX shell. A single quote cannot be escaped inside single
// quotes, so each one closes the quotes, adds an escaped quote and opens them again: Root's
// becomes 'Root'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A tmux server of the test's own with one 80x25 pane running the program.
class TmuxPane {
 public:
  // The clock reading in the socket name gives each pane a tmux server of its own, apart from any
  // the user runs. The command is quoted as a whole because two shells read it: the one behind
  // std::system and the one in the pane. After the program ends, the echo puts its exit status on
  // the screen, and the sleep keeps the pane alive so that its last screen can still be read.
  TmuxPane(const std::string& directory, const std::string& command)
      : socket_("vinta-e2e-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {
    Tmux("new-session -d -x 80 -y 25 -c " + Quoted(directory) + " " +
         Quoted(command + "; echo EXIT=$?; sleep 600"));
  }
  ~TmuxPane() { Tmux("kill-server"); }

  // Types text literally, then the named keys (Enter ...).
  void Type(const std::string& text) { Tmux("send-keys -t 0 -l " + Quoted(text)); }
  // Without -l tmux takes the word as a key name, so "Enter" is the key here but five letters in
  // Type.
  void Press(const std::string& key) { Tmux("send-keys -t 0 " + key); }
  // Gives only the rows now visible, as plain text from the top of the pane.
  std::string Screen() { return Output("tmux -L " + socket_ + " capture-pane -p -t 0"); }
  // Waits until the pane shows the text; false after the time-out.
  bool WaitFor(const std::string& text) {
    // Polls the whole visible pane, so text left from before the last key matches too. After a
    // key, wait for something that the previous screen did not show.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < give_up) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  // A failing tmux command marks the test as failed but does not stop it. The exception is
  // kill-server, which may find its server already gone.
  void Tmux(const std::string& arguments) {
    std::string command = "tmux -L " + socket_ + " " + arguments + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && arguments != "kill-server") ADD_FAILURE() << command;
  }
  std::string socket_;
};

// From the maintenance menu, node 1's setup with its board's name typed in.
void NameTheBoard(TmuxPane& pane, const std::string& name) {
  // A failed ASSERT returns only from this helper, so its callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well. The name is entered but not yet saved; that takes the
  // S which the tests type afterwards.
  pane.Type("1");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Node# to Edit")) << pane.Screen();
  // Enter alone accepts the node on offer, which the next wait shows to be node 1.
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("VINTA1.DEF Setup")) << pane.Screen();
  pane.Type("6");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Name of this BBS")) << pane.Screen();
  pane.Type(name);
  pane.Press("Enter");
}

// One session goes through the menu's local run, setup, list conversion and quit. Each part ends
// back at "Enter Selection", where the next one starts.
TEST(MaintenanceInTmux, MenuLocalRunEditConversionAndQuit) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  testing::TempDir board;
  board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
  board.Write("VINTA.MEN", "The menu\r\n");
  // Both phone numbers start in column 22, counted from one: "Alpha BBS" and 12 spaces, "Beta BBS"
  // and 13 spaces. The conversion below is given that 22.
  board.Write("RAW.TXT", "THE LIST\r\nAlpha BBS            201-555-1212\r\nBeta BBS             920-555-1212\r\n");
  // VINTA_LOCAL and VINTA_LINE are removed so that settings of the shell running the tests cannot
  // change how the program starts.
  TmuxPane pane(board.path(), "env -u VINTA_LOCAL -u VINTA_LINE VINTA_DRIVE_C=" + Quoted(board.path()) + " " +
                                  Quoted(VINTA_BINARY) + " /L");

  ASSERT_TRUE(pane.WaitFor("Enter Selection")) << pane.Screen();
  std::string menu = pane.Screen();
  EXPECT_NE(menu.find("\u2553[  BBSVINTA 4.0 Maintenance & Installation Options  ]"), std::string::npos) << menu;
  EXPECT_NE(menu.find("BBSVINTA (c) 2026 The BBSVINTA Team. All rights reserved."), std::string::npos);
  EXPECT_NE(menu.find("\u2551    \u2593\u2593\u2593\u2593\u2593\u2592"), std::string::npos) << "the banner";
  EXPECT_NE(menu.find("5) Quit. (End BBSVINTA local maintenance)"), std::string::npos);

  pane.Type("3");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Node # to Run")) << pane.Screen();
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("(Sysop, 91 min left) Enter BBSVINTA Command?")) << pane.Screen();
  pane.Type("q");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Press [ENTER] to Continue")) << pane.Screen();
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Selection")) << pane.Screen();

  ASSERT_NO_FATAL_FAILURE(NameTheBoard(pane, "E2E Board"));
  ASSERT_TRUE(pane.WaitFor("6) Name of this BBS -------------------------- E2E Board")) << pane.Screen();
  pane.Type("S");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Selection")) << pane.Screen();
  // The commas and quotes around the name show that it was saved as a whole field of the setup
  // line.
  EXPECT_NE(board.Read("VINTA1.DEF").find(",\"E2E Board\","), std::string::npos);

  pane.Type("2");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Path & Filename of UNconverted List")) << pane.Screen();
  // The names are typed in lower case, while the files on disk are RAW.TXT and BBS.LST.
  pane.Type("raw.txt");
  pane.Press("Enter");
  pane.Type("22");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Path & Filename of CONVERTED List")) << pane.Screen();
  pane.Type("bbs.lst");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("List conversion is complete")) << pane.Screen();
  EXPECT_NE(pane.Screen().find("1 record written"), std::string::npos);
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Selection")) << pane.Screen();
  // Of the three raw lines only Alpha's remains. Its 33 characters (21 up to the number, 12 of the
  // number) and 46 spaces make 79, with no line end after them.
  EXPECT_EQ(board.Read("BBS.LST"), "Alpha BBS            201-555-1212" + std::string(46, ' '));

  pane.Type("5");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  // The first line takes 37 characters with its newline and "EXIT=0" takes 7, together 44.
  // Comparing from position 0 shows that nothing stands above the last words.
  EXPECT_EQ(pane.Screen().substr(0, 44), "BBSVINTA Local Maintenance Completed\nEXIT=0\n")
      << "the last words stay on the screen";
}

// Root's setup editor in a board of another user saves the node's setup as that
// user, who can save it again himself.
TEST(MaintenanceInTmux, RootsSetupSaveInABoardOfAnotherUserStaysThatUsers) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  if (geteuid() != 0) GTEST_SKIP() << "needs root to work in another user's board";
  const std::optional<testing::LocalUser> sysop = testing::FindLocalUser("vinta-sysop");
  if (!sysop) GTEST_SKIP() << "needs the local user vinta-sysop";
  testing::TempDir board;
  const std::string setup = board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
  // Both the directory and the file change owner before the program starts, so that root finds a
  // board that is entirely another user's.
  for (const std::string& path : {board.path(), setup}) ASSERT_EQ(chown(path.c_str(), sysop->uid, sysop->gid), 0);
  TmuxPane pane(board.path(), "env -u VINTA_LOCAL -u VINTA_LINE VINTA_DRIVE_C=" + Quoted(board.path()) + " " +
                                  Quoted(VINTA_BINARY) + " /L");
  ASSERT_TRUE(pane.WaitFor("Enter Selection")) << pane.Screen();
  // The apostrophe in the name also has to survive the quoting on its way through tmux.
  ASSERT_NO_FATAL_FAILURE(NameTheBoard(pane, "Root's Edit"));
  pane.Type("S");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Selection")) << pane.Screen();
  pane.Type("5");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  EXPECT_NE(board.Read("VINTA1.DEF").find(",\"Root's Edit\","), std::string::npos) << board.Read("VINTA1.DEF");
  // The owner is read only after the program has ended, when the save is complete. A file left as
  // root's would fail the check below.
  struct stat saved {};
  ASSERT_EQ(stat(setup.c_str(), &saved), 0);
  EXPECT_EQ(saved.st_uid, sysop->uid) << "the board's user keeps his setup";
}

// The board has no setup file at all, so a local run of node 9 has to end the program, with the
// notice still readable above the exit status.
TEST(MaintenanceInTmux, ALocalRunOfANodeWithoutConfigurationLeavesItsMessageInSight) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  testing::TempDir board;
  TmuxPane pane(board.path(), "env -u VINTA_LOCAL -u VINTA_LINE VINTA_DRIVE_C=" + Quoted(board.path()) + " " +
                                  Quoted(VINTA_BINARY) + " /L");
  ASSERT_TRUE(pane.WaitFor("Enter Selection")) << pane.Screen();
  pane.Type("3");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Node # to Run")) << pane.Screen();
  pane.Type("9");
  pane.Press("Enter");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  // The row below the notice says why, in the system's words.
  const std::string expected = "VINTA9.DEF not found - terminating\nVINTA9.DEF (" + board.path() +
                               "/VINTA9.DEF: No such file or directory)\nEXIT=0\n";
  EXPECT_EQ(pane.Screen().substr(0, expected.size()), expected);
}

// A door whose port will not open says why below its notice on the sysop's terminal,
// and on standard error, which here is a file of its own.
TEST(DoorInTmux, APortThatWillNotOpenLeavesItsReasonInSight) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  testing::TempDir board;
  board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD", "2", 45));
  // The redirection is carried out by the pane's shell in the board directory, so ERR lands there
  // while standard output stays on the terminal. The notice and the error line can then be checked
  // apart.
  TmuxPane pane(board.path(), "env -u VINTA_LOCAL -u VINTA_LINE VINTA_COM1=/nonexistent/ttyX VINTA_DRIVE_C=" +
                                  Quoted(board.path()) + " " + Quoted(VINTA_BINARY) + " 1 2>ERR");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  const std::string reason = "cannot open /nonexistent/ttyX: No such file or directory";
  EXPECT_NE(pane.Screen().find("Error opening COM1\n" + reason + "\nEXIT=0\n"), std::string::npos) << pane.Screen();
  EXPECT_EQ(board.Read("ERR"), "bbsvinta: node 1: cannot open the caller's line COM1: " + reason + "\n");
}

// Without a terminal (cron, ssh without -t) there is no sysop to answer: the program
// says why on standard error and ends at once, rather than wait for keys that never come.
TEST(MaintenanceWithoutTerminal, SaysSoAndEnds) {
  testing::TempDir board;
  struct Case {
    const char* name;
    // The text goes straight into the env command line, so it may be an option that removes the
    // variable or an assignment that sets it.
    std::string local;  // how VINTA_LOCAL is set
  } cases[] = {{"no controlling terminal", "-u VINTA_LOCAL"}, {"headless on purpose", "VINTA_LOCAL=none"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // setsid starts a session without a controlling terminal, and -w makes it wait and pass on the
    // program's exit status. If the program waited for keys, timeout would end it after ten
    // seconds and the output would show EXIT=124 instead of EXIT=0.
    std::string output = Output("cd " + Quoted(board.path()) + " && env -u VINTA_LINE " + c.local +
                                " timeout 10 setsid -w " + Quoted(VINTA_BINARY) + " /L </dev/null 2>&1; echo EXIT=$?");
    EXPECT_NE(output.find("bbsvinta: local maintenance (/L) needs a terminal"), std::string::npos) << output;
    EXPECT_NE(output.find("EXIT=0"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace vinta
