// The nightly refresh as bbsvinta-refresh.service runs it: the shipped script,
// naming the real program, on settings of the test's own and a board whose
// internet lists hold boards on loopback. Every list is probed and exported
// whatever became of the ones before it, and settings it cannot follow stop it
// before it runs anything.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lists/board_details.h"
#include "support/board_lists.h"
#include "support/program_run.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

// The user this test runs as, whom the settings name as the board's.
std::string ThisUser() {
  const passwd* entry = getpwuid(geteuid());
  return entry == nullptr ? std::string() : std::string(entry->pw_name);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class RefreshE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string answering = "127.0.0.1:" + std::to_string(answering_.port());
    board_.Write("LIST/NET.LST", testing::InternetRecord("Up", answering));
    lists::BoardDetails up;
    up.name = "Up";
    up.telnet = answering;
    board_.Write("LIST/NET.BBD", lists::DetailsHeader() + lists::DetailsLine(up));
    board_.Write("LIST/NET2.LST", testing::InternetRecord("Up too", answering));
    // The script as installed, naming this build's program.
    std::string script = ReadSource("packaging/refresh/refresh.in");
    const std::string bindir = "@VINTA_BINDIR@/bbsvinta";
    const std::size_t program = script.find(bindir);
    ASSERT_NE(program, std::string::npos) << "the script names no program";
    script.replace(program, bindir.size(), VINTA_BINARY);
    ASSERT_EQ(script.find("@VINTA_BINDIR@"), std::string::npos);
    chmod(run_.Write("refresh", script).c_str(), 0755);
  }
  static std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(VINTA_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The settings the refresh is given: the board, its user and the probe's
  // options first, then the lines given.
  std::string Settings(const std::string& lines) const {
    return "BOARD=" + board_.path() + "\nBOARD_USER=" + ThisUser() + "\nPROBE_OPTIONS=--reach any --timeout 2\n" +
           lines;
  }
  testing::ProgramRun Refresh(const std::string& settings) {
    return testing::FinishProgram(testing::StartProgram(run_.Path("refresh"), run_.path(), settings), run_.path());
  }
  // Each record's status byte.
  std::string Marks(const std::string& list) const {
    const std::string records = board_.Read(list);
    std::string marks;
    for (std::size_t end = 79; end <= records.size(); end += 79) marks += records[end - 1];
    return marks;
  }

  testing::TcpListener answering_;
  testing::TempDir board_;
  testing::TempDir run_;
};

TEST_F(RefreshE2eTest, EveryListIsProbedAndExportedAfterAFailedStep) {
  // A list that is gone, then a list with a page, then one without.
  const std::string page = board_.path() + "/index.html";
  const std::string settings = run_.Write("refresh.conf", Settings("# the lists\n"
                                                                   "\n"
                                                                   "  LIST=LIST/GONE.LST\n"
                                                                   "LIST=LIST/NET.LST html " +
                                                                   page + "\nLIST=LIST/NET2.LST"));
  const testing::ProgramRun run = Refresh(settings);
  EXPECT_EQ(run.code, 1) << run.out << run.err;
  EXPECT_EQ(Marks("LIST/NET.LST"), "+");
  EXPECT_EQ(Marks("LIST/NET2.LST"), "+") << "the lists after a failed step were not probed";
  // The page, written from the marks the probe had just set.
  const std::string written = board_.Read("index.html");
  EXPECT_NE(written.find(">Up<"), std::string::npos) << written;
  EXPECT_NE(written.find("<td class=\"answered\">"), std::string::npos) << "the board's status on the page: " << written;

  const std::string probe_options = " --reach any --timeout 2";
  std::vector<std::string> steps;
  for (const std::string& line : Lines(run.out))
    if (line.starts_with("bbsvinta ")) steps.push_back(line);
  EXPECT_EQ(steps,
            (std::vector<std::string>{
                "bbsvinta --probe LIST/GONE.LST" + probe_options, "bbsvinta --probe LIST/NET.LST" + probe_options,
                "bbsvinta --export html LIST/NET.LST " + page, "bbsvinta --probe LIST/NET2.LST" + probe_options}))
      << run.out;
  EXPECT_TRUE(run.out.ends_with("\n3 lists: 4 steps, 1 failed\n")) << run.out;
  EXPECT_NE(run.err.find("\nfailed with exit code 1: bbsvinta --probe LIST/GONE.LST" + probe_options + "\n"),
            std::string::npos)
      << run.err;
}

// Settings that cannot be followed stop the refresh with exit code 2 and the
// line at fault, before any list is probed.
TEST_F(RefreshE2eTest, SettingsThatCannotBeFollowedStopItBeforeAnyProbe) {
  struct Case {
    std::string settings;  // "" for no file at all
    std::string said;
  };
  const std::string listed = "LIST=LIST/NET.LST\n";
  const std::vector<Case> cases = {
      {"", "cannot be read"},
      {Settings(listed + "BORD=/srv\n"), "line 5: not a setting: BORD=/srv"},
      {Settings(listed + "LIST=LIST/NET2.LST html\n"),
       "line 5: a LIST is a list and pairs of a format and an output file: LIST=LIST/NET2.LST html"},
      {"BOARD_USER=" + ThisUser() + "\n" + listed, "names no BOARD"},
      {"BOARD=" + board_.path() + "\nBOARD_USER=not-" + ThisUser() + "\n" + listed,
       "runs as " + ThisUser() + ", not as the board's user not-" + ThisUser() +
           " (the service's User= and this BOARD_USER must agree)"},
  };
  for (const Case& c : cases) {
    const std::string file = run_.Path("refresh.conf");
    std::filesystem::remove(file);
    if (!c.settings.empty()) run_.Write("refresh.conf", c.settings);
    const testing::ProgramRun run = Refresh(file);
    EXPECT_EQ(run.code, 2) << c.said;
    EXPECT_EQ(run.err, file + ": " + c.said + "\n");
    EXPECT_EQ(run.out, "") << c.said;
    EXPECT_EQ(Marks("LIST/NET.LST"), " ") << c.said << ": probed all the same";
  }
}

}  // namespace
}  // namespace vinta
