// bbsvinta --convert as a script runs it: the real program on the fixtures of
// tests/fixtures, its printed lines, its exit code and the list it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using Outcome = testing::ProgramRun;

// Each test gets its own fixture object and so an empty directory of its own: the input is put
// there, the program runs in it, and the list is read back from the same place. Record() relies on
// the list being fixed records of 79 bytes with nothing between them, so record 1 starts at byte
// 79.
class ConvertE2eTest : public ::testing::Test {
 protected:
  // Runs bbsvinta with the arguments in the test's directory.
  Outcome Convert(const std::string& arguments) {
    return testing::FinishProgram(testing::StartProgram(VINTA_BINARY, dir_.path(), arguments), dir_.path());
  }
  void CopyFixture(const std::string& name) {
    // With no options given, copy_file throws when the target exists, so a test can copy a given
    // fixture only once.
    std::filesystem::copy_file(std::string(VINTA_SOURCE_DIR) + "/tests/fixtures/" + name, dir_.Path(name));
  }
  // The 79 bytes of the record from the list.
  std::string Record(const std::string& list, std::size_t number) { return dir_.Read(list).substr(number * 79, 79); }

  testing::TempDir dir_;
};

TEST_F(ConvertE2eTest, ASynctermDirectoryBecomesAStateSearchableList) {
  CopyFixture("syncterm.lst");
  const Outcome run = Convert("--convert syncterm.lst NET.LST");
  ASSERT_EQ(run.code, 0) << run.err;
  // The counts must add up: 3 + 1 + 0 records make the 4 written, 0 + 1 + 1 the 2 skipped. The
  // entry with a problem is the one named on standard error, and it does not change the exit code.
  EXPECT_EQ(run.out,
            "4 records written to NET.LST (3 telnet, 1 SSH only, 0 RLogin only); 2 entries skipped (0 without a "
            "telnet, SSH or RLogin address, 1 duplicate, 1 with a problem)\n"
            "VINTA.BBS: 76,64,\"telnet:NET.LST\",\"Telnet boards from syncterm.lst\"\n"
            "VINTA.HED: NET.LST\n"
            "VINTA.HED: BBS Name            Telnet Address                 Location    St Software\n"
            "VINTA.HED: -\n");
  EXPECT_EQ(run.err,
            "bbsvinta: syncterm.lst: line 22: [Lost Port]: port \"99999\" is not a number from 1 to 65535\n");
  // Stops the test on a short list, because substr in Record() throws once the start, such as 3 *
  // 79 = 237, lies past the end.
  ASSERT_EQ(dir_.Read("NET.LST").size(), 4u * 79);
  EXPECT_EQ(Record("NET.LST", 0),
            "Vertrauen           vert.synchro.net:23            Loma Linda  CA              ");
  // 66 bytes run through the state: 20 of name, 31 of address, 12 of location and 3 of state.
  EXPECT_EQ(Record("NET.LST", 1).substr(0, 66),
            "The Rusty Mailbox   rmb.example.org:2323           Austin      TX ");
  EXPECT_EQ(Record("NET.LST", 2).substr(0, 50), "Shell Access        ssh:shell.example.org:22      ");
  // The literal is split after \x82 because a hex escape would swallow the "a" that follows.
  EXPECT_EQ(Record("NET.LST", 3).substr(0, 66),
            "Caf\x82 Montr\x82" "al       cafe.example.ca:23             Montr\x82" "al    QC ");
}

TEST_F(ConvertE2eTest, ACsvExportTakesItsColumnsByName) {
  CopyFixture("boards.csv");
  const Outcome run = Convert("--convert boards.csv CSV.LST");
  ASSERT_EQ(run.code, 0) << run.err;
  // Only the summary line is compared, up to the first newline.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "2 records written to CSV.LST (2 telnet, 0 SSH only, 0 RLogin only); 1 entry skipped (1 without a telnet, "
            "SSH or RLogin address, 0 duplicate, 0 with a problem)");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Record("CSV.LST", 0), "Joe's \"Best\" BBS    best.example.com:23            Dallas      TX Mystic       ");
  // The comma belongs to the name and must not start a new column.
  EXPECT_EQ(Record("CSV.LST", 1), "Lake, Shore BBS     lake.example.net:6400          Toronto     ON Synchrone    ");
}

TEST_F(ConvertE2eTest, AFileOfNoKnownFormWritesNothingAndFails) {
  dir_.Write("notes.txt", "Boards I like:\nVertrauen\n");
  // A list already in place shows that a failed run leaves it untouched.
  dir_.Write("OLD.LST", "the older list");
  const Outcome run = Convert("--convert notes.txt OLD.LST");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "bbsvinta: notes.txt: of no form of list: as a qodem phone book, line 1 is neither a [section] nor a "
            "key=value line; as a SyncTERM directory, line 1 is neither a [section] nor a key=value line; as a CSV "
            "export, line 1, the first, has no comma; as a user database, line 1, the first, is no line of hyphens "
            "(a raw phone list needs --area-column); nothing written\n");
  EXPECT_EQ(dir_.Read("OLD.LST"), "the older list");
  // A missing argument gives 2, distinct from the 1 for input that cannot be converted.
  EXPECT_EQ(Convert("--convert notes.txt").code, 2) << "OUTPUT is missing";
}

}  // namespace
}  // namespace vinta
