// A caller on a pty chooses a list of the demo board and searches it by area code;
// a real terminal emulator shows what he sees.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/door_scenario.h"
#include "support/door_process.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"
#include "support/vterm_screen.h"

namespace vinta {
namespace {

#ifdef VINTA_HAVE_VTERM

// The records of a list of 79-byte records whose area code at column 33 is code.
std::vector<std::string> RecordsInAreaCode(const std::string& list, const std::string& code) {
  std::vector<std::string> records;
  // Steps by whole records and ignores a shorter rest: 200 bytes give the records at 0 and 79, and
  // the last 42 bytes are left out.
  for (std::size_t at = 0; at + 79 <= list.size(); at += 79) {
    std::string record = list.substr(at, 79);
    // Column 33 counted from 1 is offset 32.
    if (record.substr(32, 3) == code) records.push_back(record);
  }
  return records;
}

// A BBS terminal clears its screen on a form feed.
std::string AsBbsTerminalSees(const std::string& bytes) {
  std::string shown;
  // The emulator gets the ANSI sequences for clearing the screen and moving the cursor home in
  // place of the form feed.
  for (char c : bytes) shown += c == '\f' ? std::string("\x1b[2J\x1b[H") : std::string(1, c);
  return shown;
}

TEST(SearchOnPty, AnAreaCodeSearchShowsExactlyItsBoardsInBrightCyanUnderTheHeader) {
  testing::TempDir board;
  // The door works on a copy, so what it writes stays out of the source tree. The drop file is
  // written after the copy so that it replaces one that came with the demo.
  std::filesystem::copy(VINTA_SOURCE_DIR "/demo", board.path(), std::filesystem::copy_options::recursive);
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 45));
  testing::PseudoTerminal modem;
  testing::DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                            {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_COM1=" + modem.device()});
  // Each answer is typed only after its prompt has come. The order matters, since "(Q)uit? " ends
  // both the list menu and the search menu.
  for (auto [marker, answer] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Press [ENTER] to Continue", "\r"}, {"Command? ", "S\r"}, {"(Q)uit? ", "1\r"},
           {"or (Q)uit? ", "A\r"}, {"([ENTER] to quit)? ", "201\r"}}) {
    ASSERT_TRUE(modem.WaitFor(marker)) << marker;
    modem.Type(answer);
  }
  ASSERT_TRUE(modem.WaitFor("[ End of list for boards in area code 201 ]"));
  // The last form feed starts the search's screen, so row numbers below count from its top. The
  // menus before it are dropped.
  std::size_t search_starts = modem.received().rfind('\f');
  testing::VtermScreen screen(25, 80);
  screen.Feed(AsBbsTerminalSees(modem.received().substr(search_starts)));

  const std::vector<std::string> expected = RecordsInAreaCode(board.Read("LIST/USBBS.LST"), "201");
  // Without a match in the demo list the loop below would check nothing and still pass.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(screen.RowText(2), "BBS Name                        Phone Number St  Baud  Software   Symbols");
  EXPECT_EQ(screen.RowText(3), std::string(79, '-'));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    int row = 4 + static_cast<int>(i);
    std::string shown = expected[i];
    // Records are padded with blanks to 79 bytes, and the screen's row text is compared without
    // them.
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(screen.RowText(row), shown) << row;
    // Bright cyan may be reported as colour 14 or as cyan, 6, with bold.
    EXPECT_TRUE(screen.Foreground(row, 1) == 14 || (screen.Foreground(row, 1) == 6 && screen.Bold(row, 1))) << row;
  }
  // With three boards on rows 4 to 6, row 7 is blank and row 8 has the end notice.
  int after = 4 + static_cast<int>(expected.size());
  EXPECT_EQ(screen.RowText(after), "");
  EXPECT_NE(screen.RowText(after + 1).find("[ End of list for boards in area code 201 ]"), std::string::npos);
  // A hang-up at the search menu must also end the door promptly and with exit code 0.
  modem.HangUp();
  EXPECT_EQ(door.WaitExit(2), 0);
}

#endif

}  // namespace
}  // namespace vinta
