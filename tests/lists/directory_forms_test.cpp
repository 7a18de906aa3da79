// The dialing directories as they are published: the keys of a whole SyncTERM
// directory before its first section, qodem's phone book, and the decision of a
// file's form, which never reads a file as a form it does not wholly fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/board_record.h"
#include "lists/internet_list.h"
#include "support/memory_bytes.h"

namespace vinta::lists {
namespace {

struct Converted {
  InternetList list;
  std::string records;
  std::vector<std::string> problems;
};

Converted Convert(std::string text) {
  Converted converted;
  testing::MemoryBytes bytes(std::move(text));
  converted.list = ConvertInternetList(
      bytes, {[&](std::string_view record) { converted.records += record; },
              [&](const ListProblem& problem) {
                converted.problems.push_back(std::to_string(problem.line) + ": " + problem.what);
              }});
  return converted;
}

// The record's address field, without the blanks after it.
std::string AddressAt(const Converted& converted, std::size_t index) {
  return std::string(RecordAddress(std::string_view(converted.records).substr(index * kRecordBytes, kRecordBytes)));
}

// 700 boards behind the keys SyncTERM writes for the whole directory, every
// tenth reached by SSH, every seventh with a port of its own: longer than the
// bytes the form is told by, which end inside a line.
TEST(PublishedDirectory, TheKeysBeforeTheFirstSectionStandInEverySection) {
  std::string text = "ScreenMode=80x25\r\nFont=Codepage 437 English\r\nDownloadPath=/home/bbs/Downloads\r\nPort=2323\r\n";
  for (int board = 0; board < 700; ++board) {
    const std::string number = std::to_string(board);
    text += "\r\n[Board " + number + "]\r\n\tAddress=b" + number + ".example.org\r\n";
    if (board % 7 == 0) text += "\tPort=23\r\n";
    text += std::string("\tConnectionType=") + (board % 10 == 9 ? "SSH" : "Telnet") +
            "\r\n\tTerminalType=ANSI\r\n\tComment=Austin, TX\r\n";
  }
  ASSERT_GT(text.size(), kFormBytes);
  const Converted converted = Convert(text);
  ASSERT_EQ(converted.list.unusable, "");
  EXPECT_EQ(converted.list.form, InternetForm::kSyncterm);
  EXPECT_EQ(converted.list.written, 630);
  EXPECT_EQ(converted.list.not_telnet, 70);
  EXPECT_EQ(converted.problems, std::vector<std::string>{});
  EXPECT_EQ(AddressAt(converted, 0), "b0.example.org:23") << "a section's own port";
  EXPECT_EQ(AddressAt(converted, 1), "b1.example.org:2323") << "the directory's port";
}

TEST(QodemPhonebook, TheSameBoardsAsASynctermDirectoryGiveTheSameRecords) {
  const Converted syncterm = Convert(
      "[Vertrauen]\n\tAddress=vert.synchro.net\n\tConnectionType=Telnet\n"
      "[The Rusty Mailbox]\n\tAddress=rmb.example.org:2323\n\tConnectionType=Telnet\n"
      "[Shell Access]\n\tAddress=shell.example.org\n\tPort=22\n\tConnectionType=SSH\n"
      "[Vert Again]\n\tAddress=VERT.SYNCHRO.NET\n\tConnectionType=Telnet\n");
  const Converted qodem = Convert(
      "[entry]\nname=Vertrauen\naddress=vert.synchro.net\nport=23\nmethod=TELNET\nemulation=ANSI\n\n"
      "[entry]\nname=The Rusty Mailbox\naddress=rmb.example.org\nport=2323\nmethod=TELNET\n\n"
      "[entry]\nname=Shell Access\naddress=shell.example.org\nport=22\nmethod=SSH\nusername=guest\n\n"
      "[entry]\nname=Vert Again\naddress=VERT.SYNCHRO.NET\nport=23\nmethod=telnet\n");
  EXPECT_EQ(qodem.list.form, InternetForm::kQodem);
  EXPECT_EQ(FormName(qodem.list.form), "qodem phone book");
  EXPECT_EQ(qodem.records, syncterm.records);
  ASSERT_EQ(qodem.records.size(), 2 * kRecordBytes);
  EXPECT_EQ(qodem.list.not_telnet, 1);
  EXPECT_EQ(qodem.list.duplicates, 1);
  EXPECT_EQ(qodem.problems, std::vector<std::string>{});
}

TEST(QodemPhonebook, AnEntryThatCannotBeUsedIsAProblemAtItsLine) {
  const Converted qodem = Convert(
      "[entry]\nname=No Method\naddress=a.org\n"
      "[entry]\naddress=b.org\nmethod=TELNET\n"
      "[entry]\nname=Bare Colon\naddress=c.org:\nport=2300\nmethod=TELNET\n"
      "[entry]\nname=Big Port\naddress=d.org\nport=70000\nmethod=TELNET\n");
  EXPECT_EQ(qodem.problems, (std::vector<std::string>{"1: No Method: no method", "4: no board name",
                                                      "12: Big Port: port \"70000\" is not a number from 1 to 65535"}));
  EXPECT_EQ(AddressAt(qodem, 0), "c.org:2300");
}

// A file is read as a form only when its first lines keep every rule of it: a
// file that fits none is refused with why, form by form.
TEST(FormDecision, AFileThatFitsNoFormWhollyIsRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::string text;
    InternetForm form;
    std::string why;  // a part of why it fits none
  } cases[] = {
      {"directory keys before the entries", "emulation=ANSI\n[entry]\nname=A\naddress=a.org\nmethod=TELNET\n",
       InternetForm::kUnknown,
       "as a qodem phone book, line 1 is a key before the first [entry]; as a SyncTERM directory, line 5 gives an "
       "[entry] the method= of a qodem phone book;"},
      {"another section among the entries", "[entry]\nname=A\nmethod=TELNET\n[A Board]\nAddress=b.org\n",
       InternetForm::kUnknown, "as a qodem phone book, line 4 opens [A Board], not an [entry]"},
      {"a line of no INI form", "[A]\nAddress=a.org\nthis is no key\n", InternetForm::kUnknown,
       "as a SyncTERM directory, line 3 is neither a [section] nor a key=value line"},
      {"entries alone are qodem's", "; mine\n[entry]\naddress=a.org\n", InternetForm::kQodem, ""},
      {"SyncTERM's keys before sections", "; mine\nFont=CP437\n\n[A]\nAddress=a.org\n", InternetForm::kSyncterm,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormDecision decision = DecideForm(c.text);
    EXPECT_EQ(decision.form, c.form);
    EXPECT_NE(decision.why_none.find(c.why), std::string::npos) << decision.why_none;
    if (c.form == InternetForm::kUnknown) {
      EXPECT_EQ(Convert(c.text).list.unusable, decision.why_none);
    }
  }
}

}  // namespace
}  // namespace vinta::lists
