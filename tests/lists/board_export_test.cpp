// The exports of an internet list: SyncTERM and CSV read back into the same
// boards, JSON's escapes, and the web page's escaping and links.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lists/csv_export.h"
#include "lists/html_export.h"
#include "lists/internet_list.h"
#include "lists/json_export.h"
#include "lists/syncterm_export.h"
#include "machine/utf8_text.h"
#include "support/export_text.h"
#include "support/memory_bytes.h"

namespace vinta::lists {
namespace {

std::string SynctermExport(ExportedBoards boards) { return testing::ExportText(SynctermForm{}, boards); }
std::string CsvExport(ExportedBoards boards) { return testing::ExportText(CsvForm{}, boards); }
std::string JsonExport(ExportedBoards boards) { return testing::ExportText(JsonForm{}, boards); }
std::string HtmlExport(ExportedBoards boards, std::string_view title) {
  return testing::ExportText(HtmlForm(title), boards);
}
std::string JsonString(std::string_view cp437) {
  std::string text;
  AppendJsonString(text, cp437);
  return text;
}

struct Converted {
  std::string records;
  std::vector<std::string> details;  // each board's details line
  std::vector<BoardDetails> boards;
  std::vector<std::string> problems;
};

// As --convert reads a file: through the code page when the whole text is UTF-8.
Converted Convert(const std::string& text) {
  testing::MemoryBytes probe(text);
  const bool utf8 = machine::IsUtf8Text(probe);
  testing::MemoryBytes bytes(text);
  machine::Cp437FromUtf8 decoded(bytes);
  Converted converted;
  const InternetList list = ConvertInternetList(
      utf8 ? static_cast<machine::ByteSource&>(decoded) : bytes,
      {[&](std::string_view record, const BoardDetails& details) {
         converted.records += record;
         converted.details.push_back(DetailsLine(details));
         converted.boards.push_back(details);
       },
       [&](const ListProblem& problem) { converted.problems.push_back(problem.what); }, "2027-01-04"});
  EXPECT_TRUE(list.unusable.empty()) << list.unusable;
  return converted;
}

std::string EveryHighByte() {
  std::string bytes;
  for (int code = 0x80; code <= 0xFF; ++code) bytes += static_cast<char>(code);
  return bytes;
}

// A CSV list in CP437 of every kind of board and of the texts that a line-based
// form must carry: quotes, commas, brackets, '=', ';' and '#' at a value's start,
// a tab inside, every byte of the code page's upper half, an IPv6 host, an
// address longer than the record's column, and a comment without a location.
std::string MixedList() {
  return "name,telnet,ssh,rlogin,location,software,sysop,web,comment\n"
         "\"Joe's \"\"Best\"\", BBS\",bbs.example.com:2323,bbs.example.com:2222,bbs.example.com:513,"
         "\"Austin, TX\",Mystic,Joe,https://bbs.example.com/,;open nights\n"
         "[Odd] = Name,,shell.example.org:22,rlogin.example.org:1513,,,,,#no location\n"
         "Just RLogin,,,only.example.org:513,Montr\x82"
         "al,,,,\n"
         "Tab\there " +
         EveryHighByte() +
         ",[2001:db8::1]:23,,,,,,,\n"
         "Long,a-very-long-host-name-that-goes-on.example.com:2323,,,,,,,\n";
}

struct Writer {
  const char* name;
  std::function<std::string(ExportedBoards)> write;
};

class RoundTripTest : public ::testing::TestWithParam<Writer> {};

// The export of a probed list converts back into the list as it was converted,
// before any probe: the same records (their status blank) and the same details but
// for the probe's counts and date, which a conversion starts anew.
TEST_P(RoundTripTest, TheExportConvertsBackIntoTheSameBoards) {
  const Converted original = Convert(MixedList());
  ASSERT_TRUE(original.problems.empty()) << original.problems.front();
  ASSERT_EQ(original.boards.size(), 5u);
  std::vector<ExportedBoard> probed;
  for (const BoardDetails& board : original.boards) {
    BoardDetails details = board;
    details.tries = 3;
    details.answers = 2;
    details.answered = "2027-01-02";
    probed.push_back({details, kAnsweredMark});
  }
  const Converted again = Convert(GetParam().write(probed));
  EXPECT_TRUE(again.problems.empty()) << again.problems.front();
  EXPECT_EQ(again.records, original.records);
  EXPECT_EQ(again.details, original.details);
}

INSTANTIATE_TEST_SUITE_P(LineForms, RoundTripTest,
                         ::testing::Values(Writer{"syncterm", SynctermExport}, Writer{"csv", CsvExport}),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

ExportedBoard Board(std::string name, std::string telnet, char status) {
  ExportedBoard board;
  board.details.name = std::move(name);
  board.details.telnet = std::move(telnet);
  board.details.listed = "2026-06-15";
  board.status = status;
  return board;
}

// The probe's columns, which the CSV reader passes over, carry the status in words.
TEST(CsvExportTest, TheProbesColumnsFollowTheBoardsOwn) {
  ExportedBoard board = Board("A \"B\"", "a.org:23", kSilentMark);
  board.details.tries = 4;
  board.details.answers = 1;
  board.details.answered = "2026-12-01";
  EXPECT_EQ(CsvExport(std::vector{board}),
            "name,telnetaddress,sshaddress,rloginaddress,web,location,software,sysop,comment,status,listed,tries,"
            "answers,answered\r\n"
            "\"A \"\"B\"\"\",\"a.org:23\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"silent\",\"2026-06-15\",\"4\",\"1\","
            "\"2026-12-01\"\r\n");
}

TEST(JsonExportTest, StringsAreEscapedAndInUtf8) {
  struct Case {
    std::string cp437;
    std::string json;
  };
  const std::vector<Case> cases = {
      {"plain", "\"plain\""},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {"\x01\x1f\t\n", "\"\\u0001\\u001f\\u0009\\u000a\""},
      {"Caf\x82 \xb0", "\"Caf\xc3\xa9 \xe2\x96\x91\""},
      {"</script>", "\"</script>\""},
  };
  for (const Case& each : cases) EXPECT_EQ(JsonString(each.cp437), each.json) << each.cp437;
}

TEST(JsonExportTest, EachBoardIsOneObjectOfEveryField) {
  ExportedBoard answered = Board("Echo", "bbs.example.com:2323", kAnsweredMark);
  answered.details.ssh = "bbs.example.com:22";
  answered.details.location = "Austin, TX";
  answered.details.software = "Mystic";
  answered.details.sysop = "Joe";
  answered.details.web = "https://e.example/";
  answered.details.comment = "nights";
  answered.details.tries = 3;
  answered.details.answers = 2;
  answered.details.answered = "2027-01-02";
  EXPECT_EQ(JsonExport(std::vector{answered, Board("New", "n.org:23", kNotTriedMark)}),
            "[\n"
            "{\"name\":\"Echo\",\"telnet\":\"bbs.example.com:2323\",\"ssh\":\"bbs.example.com:22\",\"rlogin\":\"\","
            "\"web\":\"https://e.example/\",\"location\":\"Austin, TX\",\"software\":\"Mystic\",\"sysop\":\"Joe\","
            "\"comment\":\"nights\",\"status\":\"answered\",\"listed\":\"2026-06-15\",\"tries\":3,\"answers\":2,"
            "\"answered\":\"2027-01-02\"},\n"
            "{\"name\":\"New\",\"telnet\":\"n.org:23\",\"ssh\":\"\",\"rlogin\":\"\",\"web\":\"\",\"location\":\"\","
            "\"software\":\"\",\"sysop\":\"\",\"comment\":\"\",\"status\":\"not tried\",\"listed\":\"2026-06-15\","
            "\"tries\":0,\"answers\":0,\"answered\":null}\n"
            "]\n");
  EXPECT_EQ(JsonExport({}), "[\n]\n");
}

TEST(HtmlExportTest, EveryTextOfTheListIsEscaped) {
  EXPECT_EQ(HtmlText("<img src=x onerror='a(\"b\")'> & \x82\x01"),
            "&lt;img src=x onerror=&#39;a(&quot;b&quot;)&#39;&gt; &amp; \xc3\xa9 ");
  const std::string page = HtmlExport(std::vector{Board("<img src=x onerror=alert(1)>", "a.org:23", kSilentMark)},
                                      "Boards of <b>NET.LST</b>");
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("<td>&lt;img src=x onerror=alert(1)&gt;</td>"), std::string::npos);
  EXPECT_NE(page.find("<title>Boards of &lt;b&gt;NET.LST&lt;/b&gt;</title>"), std::string::npos);
}

// Only a host:port by the address rule becomes a link; a cut or marked address,
// or a hand's text with a quote in it, is shown as text.
TEST(HtmlExportTest, OnlyAHostAndPortIsALink) {
  ExportedBoard ssh_only = Board("S", "", kNotTriedMark);
  ssh_only.details.ssh = "s.org:22";
  ExportedBoard answered = Board("A", "[2001:db8::1]:2323", kAnsweredMark);
  answered.details.answered = "2027-01-02";
  const std::string page =
      HtmlExport(std::vector{answered, Board("Q", "q.org\" onclick=\"x:23", kSilentMark), ssh_only}, "NET.LST");
  EXPECT_NE(page.find("<tr><td class=\"answered\">\u2714 answered</td><td>A</td>"
                      "<td><a href=\"telnet://[2001:db8::1]:2323\">[2001:db8::1]:2323</a></td><td></td><td></td>"
                      "<td data-key=\"2027-01-02\">2027-01-02</td></tr>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<td class=\"silent\">\u2718 silent</td><td>Q</td><td>q.org&quot; onclick=&quot;x:23</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<td class=\"untried\">\u2013 not tried</td><td>S</td><td>ssh:s.org:22</td><td></td><td></td>"
                      "<td data-key=\"\">never</td>"),
            std::string::npos);
  EXPECT_EQ(page.find("href=\"telnet://q"), std::string::npos);
  EXPECT_EQ(page.find("href=\"telnet://s"), std::string::npos);
}

}  // namespace
}  // namespace vinta::lists
