/*
 * Resolves DOS names against a temporary board directory on a case-sensitive file system and
 * compares the real paths that come back. The fixture plants names that differ only in case and
 * maps drive D through a fake environment, which the second test changes before it resolves names
 * again.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "platform/file_system.h"
#include "support/board_files.h"

namespace vinta::platform {
namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for a negative char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A DOS name and the path it should resolve to.
struct Case {
  std::string dos_name;
  std::string expected;
};

class DosNames : public ::testing::Test {
 protected:
  DosNames() {
    board_.Write("list/Board.dat", "x");
    board_.Write("d/x.txt", "x");
    board_.Write("Case.txt", "x");
    board_.Write("CASE.TXT", "x");
    board_.Write("DATA", "a file that shares its name with a directory");
    board_.Write("data/inside.txt", "x");
    fixture_.environment.Set("VINTA_DRIVE_D", board_.Path("d"));
  }
  testing::BoardFiles fixture_;
  // Both references point into fixture_, so it has to stay declared above them.
  const testing::TempDir& board_ = fixture_.dir;
  FileSystem& files_ = fixture_.files;
};

TEST_F(DosNames, MapDrivesSeparatorsAndCase) {
  const std::string long_name(71, 'L');  // "C:\LIST\" and it make 79 characters
  board_.Write("list/" + long_name, "x");
  // An exact spelling wins, so Case.txt finds itself, while case.Txt matches neither file exactly
  // and must give CASE.TXT. Data in the middle of a path has to pass over the file DATA and find
  // the directory. The name with a NUL is 17 characters, the NUL and 4 of junk, hence the length
  // 22; it ends at the NUL. Parts that do not exist keep the caller's spelling, and a drive
  // without a mapping gives an empty path.
  const Case cases[] = {
      {"C:\\LIST\\BOARD.DAT", board_.Path("list/Board.dat")},
      {"c:/list/board.DAT", board_.Path("list/Board.dat")},
      {"\\LIST\\BOARD.DAT", board_.Path("list/Board.dat")},
      {"C:\\\\LIST\\\\BOARD.DAT", board_.Path("list/Board.dat")},
      {"D:X.TXT", board_.Path("d/x.txt")},
      {"d:\\X.TXT", board_.Path("d/x.txt")},
      {"C:\\LIST\\", board_.Path("list/")},
      {"C:\\LIST\\NEW.DAT", board_.Path("list/NEW.DAT")},
      {"C:\\NOPE\\A.DAT", board_.Path("NOPE/A.DAT")},
      {"C:\\Case.txt", board_.Path("Case.txt")},
      {"C:\\case.Txt", board_.Path("CASE.TXT")},
      {"C:\\Data\\INSIDE.TXT", board_.Path("data/inside.txt")},
      {std::string("C:\\LIST\\BOARD.DAT\0junk", 22), board_.Path("list/Board.dat")},
      {"C:\\LIST\\" + long_name + "THE REST IS CUT OFF", board_.Path("list/" + long_name)},
      {std::string("/").append(Upper(board_.path().substr(1))).append("/LIST/BOARD.DAT"), board_.Path("list/Board.dat")},
      {"E:\\ANY.DAT", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(files_.Resolve(c.dos_name), c.expected) << c.dos_name;
}

// The board directory is the file system's input, never the process's current
// directory, which the test leaves elsewhere: a lookup there finds none of these.
TEST_F(DosNames, NamesWithoutADriveAndAnUnmappedCAreInTheBoardDirectory) {
  // If the two directories were the same, a lookup in the current directory would pass unnoticed.
  ASSERT_NE(std::filesystem::current_path(), std::filesystem::path(board_.path()));
  fixture_.environment.Unset("VINTA_DRIVE_C");
  fixture_.environment.Set("VINTA_DRIVE_D", "d");  // relative: below the board directory
  const Case cases[] = {
      {"C:\\LIST\\BOARD.DAT", board_.Path("list/Board.dat")},
      {"\\LIST\\BOARD.DAT", board_.Path("list/Board.dat")},
      {"list\\board.dat", board_.Path("list/Board.dat")},
      {"case.txt", board_.Path("CASE.TXT")},
      {"C:\\", board_.path() + "/"},
      {"D:X.TXT", board_.Path("d/x.txt")},
  };
  for (const Case& c : cases) EXPECT_EQ(files_.Resolve(c.dos_name), c.expected) << c.dos_name;

  std::set<std::string> listed;
  // An empty name lists the board directory itself.
  EXPECT_EQ(files_.ListDirectory("", [&](const DirectoryEntry& entry) { listed.emplace(entry.name); }), 0);
  EXPECT_TRUE(listed.count("Case.txt") && listed.count("list")) << listed.size();
  const OpenResult opened = files_.Open("LIST\\BOARD.DAT", Access::kRead, Share::kDenyNone);
  ASSERT_TRUE(opened.ok()) << opened.dos_error;
  files_.Close(opened.descriptor);
}

}  // namespace
}  // namespace vinta::platform
