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
  std::vector<BoardDetails> details;
  std::vector<std::string> problems;
};

Converted Convert(std::string text) {
  Converted converted;
  testing::MemoryBytes bytes(std::move(text));
  converted.list = ConvertInternetList(
      bytes,
      {[&](std::string_view record, const BoardDetails& details) {
         converted.records += record;
         converted.details.push_back(details);
       },
       [&](const ListProblem& problem) {
         converted.problems.push_back(std::to_string(problem.line) + ": " + problem.what);
       },
       "2027-01-04"});
  return converted;
}

// The record's address field, without the blanks after it.
std::string AddressAt(const Converted& converted, std::size_t index) {
  return std::string(RecordAddress(std::string_view(converted.records).substr(index * kRecordBytes, kRecordBytes)));
}

// A directory of 700 boards as the guides publish it: the keys SyncTERM writes
// for the whole directory first, then a section a board. Every seventh gives a
// port of its own, every tenth is reached by SSH alone and every 25th by RLogin
// alone, every 13th has a name longer than the record's 19 columns (some of them
// alike in those 19), every 50th a host longer than its 30, every 100th is
// listed twice and one is a raw connection. Longer than the bytes the form is told
// by, which end inside a line.
std::string PublishedDirectory() {
  std::string text = "ScreenMode=80x25\r\nFont=Codepage 437 English\r\nDownloadPath=/home/bbs/Downloads\r\nPort=2323\r\n";
  for (int board = 0; board < 700; ++board) {
    const std::string number = std::to_string(board);
    const std::string name = board % 13 == 0 ? "The Very Long Named Board Number " + number : "Board " + number;
    const std::string host = board % 50 == 0 ? "b" + number + ".a-rather-long-domain.example.org" : "b" + number + ".example.org";
    const char* type = board % 10 == 9 ? "SSH" : board % 25 == 24 ? "RLogin" : board == 333 ? "Raw" : "Telnet";
    std::string section = "\r\n[" + name + "]\r\n\tAddress=" + host + "\r\n";
    if (board % 7 == 0) section += "\tPort=23\r\n";
    section += std::string("\tConnectionType=") + type +
               "\r\n\tTerminalType=ANSI\r\n\tSoftware=Synchronet BBS\r\n\tComment=Austin, TX\r\n";
    text += section;
    if (board % 100 == 1) text += section;
  }
  return text;
}

TEST(PublishedDirectory, EveryBoardIsKeptOnceWithItsWholeDetails) {
  const std::string text = PublishedDirectory();
  ASSERT_GT(text.size(), kFormBytes);
  const Converted converted = Convert(text);
  ASSERT_EQ(converted.list.unusable, "");
  EXPECT_EQ(converted.list.form, InternetForm::kSyncterm);
  EXPECT_EQ(converted.problems, std::vector<std::string>{});
  // 700 sections, one raw and 7 second ones: 70 SSH (9, 19 ... 699), and of the
  // 28 RLogin ones (24, 49 ... 699) the 14 that are not SSH ones (24, 74 ... 674).
  EXPECT_EQ(converted.list.written, 699);
  EXPECT_EQ(converted.list.ssh_only, 70);
  EXPECT_EQ(converted.list.rlogin_only, 14);
  EXPECT_EQ(converted.list.telnet, 699 - 70 - 14);
  EXPECT_EQ(converted.list.cut_addresses, 14);
  EXPECT_EQ(converted.list.not_telnet, 1) << "the raw connection";
  EXPECT_EQ(converted.list.duplicates, 7);
  ASSERT_EQ(converted.details.size(), 699u);
  ASSERT_EQ(converted.records.size(), 699 * kRecordBytes);

  EXPECT_EQ(AddressAt(converted, 0), "b0.a-rather-long-domain.exa...") << "a long address, cut with its mark";
  EXPECT_EQ(converted.details[0].telnet, "b0.a-rather-long-domain.example.org:23");
  EXPECT_EQ(converted.details[0].name, "The Very Long Named Board Number 0");
  EXPECT_EQ(converted.details[0].software, "Synchronet BBS");
  EXPECT_EQ(converted.details[0].listed, "2027-01-04");
  EXPECT_EQ(AddressAt(converted, 1), "b1.example.org:2323") << "the directory's port";
  EXPECT_EQ(AddressAt(converted, 9), "ssh:b9.example.org:2323") << "an SSH board, marked";
  EXPECT_EQ(converted.details[9].telnet, "");
  EXPECT_EQ(converted.details[9].ssh, "b9.example.org:2323");
  EXPECT_EQ(AddressAt(converted, 24), "rlogin:b24.example.org:2323");
  EXPECT_EQ(converted.details[24].rlogin, "b24.example.org:2323");
  // Names alike in their first 19 columns stay apart in the details.
  EXPECT_EQ(converted.records.substr(13 * kRecordBytes, 19), converted.records.substr(0, 19));
  EXPECT_EQ(converted.details[13].name, "The Very Long Named Board Number 13");
}

TEST(QodemPhonebook, TheSameBoardsAsASynctermDirectoryGiveTheSameRecordsAndDetails) {
  const Converted syncterm = Convert(
      "[Vertrauen]\n\tAddress=vert.synchro.net\n\tConnectionType=Telnet\n"
      "[The Rusty Mailbox and Tavern]\n\tAddress=rmb.example.org:2323\n\tConnectionType=Telnet\n"
      "[Shell Access]\n\tAddress=shell.example.org\n\tPort=22\n\tConnectionType=SSH\n"
      "[Old Host]\n\tAddress=old.example.org\n\tConnectionType=RLogin\n"
      "[Vert Again]\n\tAddress=VERT.SYNCHRO.NET\n\tConnectionType=Telnet\n");
  const Converted qodem = Convert(
      "[entry]\nname=Vertrauen\naddress=vert.synchro.net\nport=23\nmethod=TELNET\nemulation=ANSI\n\n"
      "[entry]\nname=The Rusty Mailbox and Tavern\naddress=rmb.example.org\nport=2323\nmethod=TELNET\n\n"
      "[entry]\nname=Shell Access\naddress=shell.example.org\nport=22\nmethod=SSH\nusername=guest\n\n"
      "[entry]\nname=Old Host\naddress=old.example.org\nmethod=RLOGIN\n\n"
      "[entry]\nname=Vert Again\naddress=VERT.SYNCHRO.NET\nport=23\nmethod=telnet\n");
  EXPECT_EQ(qodem.list.form, InternetForm::kQodem);
  EXPECT_EQ(FormName(qodem.list.form), "qodem phone book");
  EXPECT_EQ(qodem.records, syncterm.records);
  ASSERT_EQ(qodem.records.size(), 4 * kRecordBytes);
  EXPECT_EQ(AddressAt(qodem, 2), "ssh:shell.example.org:22");
  EXPECT_EQ(AddressAt(qodem, 3), "rlogin:old.example.org:513");
  ASSERT_EQ(qodem.details.size(), syncterm.details.size());
  for (std::size_t at = 0; at < qodem.details.size(); ++at)
    EXPECT_EQ(DetailsLine(qodem.details[at]), DetailsLine(syncterm.details[at]));
  EXPECT_EQ(qodem.details[1].name, "The Rusty Mailbox and Tavern");
  EXPECT_EQ(qodem.list.not_telnet, 0);
  EXPECT_EQ(qodem.list.duplicates, 1);
  EXPECT_EQ(qodem.problems, std::vector<std::string>{});
}

TEST(QodemPhonebook, AnEntryThatCannotBeUsedIsAProblemAtItsLine) {
  const Converted qodem = Convert(
      "[entry]\nname=No Method\naddress=a.org\n"
      "[entry]\naddress=b.org\nmethod=TELNET\n"
      "[entry]\nname=Bare Colon\naddress=c.org:\nport=2300\nmethod=TELNET\n"
      "[entry]\nname=Big Port\naddress=d.org\nport=70000\nmethod=TELNET\n"
      "[entry]\nname=A Shell\naddress=e.org\nmethod=SHELL\n");
  EXPECT_EQ(qodem.problems, (std::vector<std::string>{"1: No Method: no method", "4: no board name",
                                                      "12: Big Port: port \"70000\" is not a number from 1 to 65535"}));
  EXPECT_EQ(qodem.list.not_telnet, 1);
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
