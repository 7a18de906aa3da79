#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "support/board_files.h"

namespace vinta::platform {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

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
  const testing::TempDir& board_ = fixture_.dir;
  FileSystem& files_ = fixture_.files;
};

TEST_F(DosNames, MapDrivesSeparatorsAndCase) {
  const std::string long_name(71, 'L');  // "C:\LIST\" and it make 79 characters
  board_.Write("list/" + long_name, "x");
  struct Case {
    std::string dos_name;
    std::string expected;
  };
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
      {"/" + Upper(board_.path().substr(1)) + "/LIST/BOARD.DAT", board_.Path("list/Board.dat")},
      {"E:\\ANY.DAT", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(files_.Resolve(c.dos_name), c.expected) << c.dos_name;
}

TEST_F(DosNames, UnmappedCIsTheCurrentDirectory) {
  fixture_.environment.Unset("VINTA_DRIVE_C");
  const std::string previous = std::filesystem::current_path();
  ASSERT_EQ(chdir(board_.path().c_str()), 0);
  EXPECT_EQ(files_.Resolve("C:\\LIST\\BOARD.DAT"), "list/Board.dat");
  EXPECT_EQ(files_.Resolve("\\LIST\\BOARD.DAT"), "list/Board.dat");
  EXPECT_EQ(files_.Resolve("list\\board.dat"), "list/Board.dat");
  EXPECT_EQ(files_.Resolve("C:\\"), ".");
  ASSERT_EQ(chdir(previous.c_str()), 0);
}

}  // namespace
}  // namespace vinta::platform
