// The web page of --export html as a browser renders it: Debian's chromium,
// headless, dumps the document after the page's own script has run, so that the
// rows, the escaping and the sorting and filtering are those a visitor sees. The
// script takes a sorting or a filter from the page's fragment (#sort=name) through
// the same function that a click on a column's title calls: the clicks themselves
// are not played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lists/board_columns.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

constexpr const char* kChromium = "/usr/bin/chromium";
constexpr const char* kHostileName = "<img src=x onerror=document.title='owned'>";

std::string Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  if (pipe == nullptr) return text;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) text.append(block, got);
  pclose(pipe);
  return text;
}

// The text between the first open after from and its close.
std::string Between(const std::string& text, const std::string& open, const std::string& close, std::size_t from = 0) {
  const std::size_t start = text.find(open, from);
  if (start == std::string::npos) return "";
  const std::size_t end = text.find(close, start + open.size());
  return end == std::string::npos ? "" : text.substr(start + open.size(), end - start - open.size());
}

class ExportPageE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kChromium, X_OK) != 0) GTEST_SKIP() << kChromium << " is not installed (scripts/test installs it)";
    dir_.Write("SYNC.LST", std::string("[Zed Board]\nAddress=zed.example.org:2323\nComment=Austin, TX\n"
                                       "[") +
                               kHostileName +
                               "]\nAddress=img.example.org\n"
                               "[alpha]\nAddress=alpha.example.org\nComment=Boston, MA\n"
                               "[Middle]\nConnectionType=SSH\nAddress=mid.example.org\n");
    ASSERT_EQ(Run("--convert SYNC.LST NET.LST").code, 0);
    Probed();
    const testing::ProgramRun run = Run("--export html NET.LST page.html");
    ASSERT_EQ(run.code, 0) << run.err;
    page_ = dir_.Read("page.html");
  }

  testing::ProgramRun Run(const std::string& arguments) {
    return testing::FinishProgram(testing::StartProgram(VINTA_BINARY, dir_.path(), arguments), dir_.path());
  }

  // As a probe leaves the list: Zed answered on 2027-01-02, alpha on 2026-12-20,
  // the hostile board is silent and has never answered, Middle not tried.
  void Probed() {
    std::string list = dir_.Read("NET.LST");
    const char marks[] = {'+', '-', '+', ' '};
    for (std::size_t at = 0; at < 4; ++at) list[at * lists::kRecordBytes + lists::kRecordBytes - 1] = marks[at];
    dir_.Write("NET.LST", list);
    std::string details = dir_.Read("NET.BBD");
    const char* answered[] = {"\t3\t3\t2027-01-02\n", "\t3\t0\t\n", "\t3\t1\t2026-12-20\n", "\t0\t0\t\n"};
    std::size_t at = details.find('\n') + 1;
    for (const char* ending : answered) {
      const std::size_t line_end = details.find('\n', at);
      const std::size_t counts = details.rfind("\t0\t0\t", line_end);
      details.replace(counts, line_end + 1 - counts, ending);
      at = details.find('\n', counts) + 1;
    }
    dir_.Write("NET.BBD", details);
  }

  // The document as chromium has rendered it from the page with the fragment.
  std::string Rendered(const std::string& fragment) {
    std::string command = std::string(kChromium) + " --headless --disable-gpu";
    if (geteuid() == 0) command += " --no-sandbox";
    command +=
        " --disable-background-networking --disable-component-update --disable-sync --no-first-run"
        " --user-data-dir=" +
        dir_.Path("profile") +
        " --run-all-compositor-stages-before-draw --virtual-time-budget=5000 --dump-dom 'file://" +
        dir_.Path("page.html") + fragment + "' 2>/dev/null";
    return Output(command);
  }

  // The second cell of each row of the table's body that is not hidden.
  static std::vector<std::string> ShownNames(const std::string& dom) {
    std::vector<std::string> names;
    const std::string body = Between(dom, "<tbody>", "</tbody>");
    for (std::size_t at = body.find("<tr"); at != std::string::npos; at = body.find("<tr", at + 1)) {
      const std::string row = body.substr(at, body.find("</tr>", at) - at);
      if (row.starts_with("<tr hidden")) continue;
      names.push_back(Between(row, "<td>", "</td>"));
    }
    return names;
  }

  std::string Sha256(const std::string& name, const std::string& text) {
    dir_.Write(name, text);
    std::string hash = Output("openssl dgst -sha256 -binary " + dir_.Path(name) + " | base64");
    if (!hash.empty() && hash.back() == '\n') hash.pop_back();
    return hash;
  }

  testing::TempDir dir_;
  std::string page_;
};

TEST_F(ExportPageE2eTest, EveryBoardIsARowAndAHostileNameStaysText) {
  const std::string dom = Rendered("");
  ASSERT_NE(dom.find("</html>"), std::string::npos) << "chromium rendered nothing";
  EXPECT_EQ(dom.find("<img"), std::string::npos);
  EXPECT_NE(dom.find("<td>&lt;img src=x onerror=document.title='owned'&gt;</td>"), std::string::npos) << dom;
  EXPECT_NE(dom.find("<title>Boards of NET.LST</title>"), std::string::npos);
  EXPECT_EQ(ShownNames(dom), (std::vector<std::string>{"Zed Board", "&lt;img src=x onerror=document.title='owned'&gt;",
                                                       "alpha", "Middle"}));
  EXPECT_NE(dom.find("<td class=\"answered\">\u2714 answered</td><td>Zed Board</td>"
                     "<td><a href=\"telnet://zed.example.org:2323\">zed.example.org:2323</a></td>"),
            std::string::npos);
  EXPECT_NE(dom.find("<td>ssh:mid.example.org:22</td>"), std::string::npos);
  // Only the page's own script writes the count: the policy let it run.
  EXPECT_NE(dom.find("<span id=\"shown\">4 of 4 boards shown</span>"), std::string::npos) << dom;
}

TEST_F(ExportPageE2eTest, TheColumnsSortAndTheFilterNarrows) {
  struct Case {
    std::string fragment;
    std::vector<std::string> names;
  };
  const std::string hostile = "&lt;img src=x onerror=document.title='owned'&gt;";
  const Case cases[] = {
      {"#sort=name", {hostile, "alpha", "Middle", "Zed Board"}},
      {"#sort=-name", {"Zed Board", "Middle", "alpha", hostile}},
      {"#sort=-answered", {"Zed Board", "alpha", hostile, "Middle"}},
      {"#sort=location", {hostile, "Middle", "Zed Board", "alpha"}},
      {"#sort=name&filter=AUSTIN", {"Zed Board"}},
      {"#filter=example.org", {"Zed Board", hostile, "alpha", "Middle"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.fragment);
    EXPECT_EQ(ShownNames(Rendered(each.fragment)), each.names);
  }
}

// The policy names the page's style and script by their hashes, and allows nothing
// else from anywhere.
TEST_F(ExportPageE2eTest, ThePolicyAllowsThePagesOwnStyleAndScriptAlone) {
  const std::string policy = Between(page_, "http-equiv=\"Content-Security-Policy\" content=\"", "\"");
  EXPECT_EQ(policy.substr(0, 20), "default-src 'none'; ");
  EXPECT_EQ(Between(policy, "style-src 'sha256-", "'"), Sha256("style", Between(page_, "<style>", "</style>")));
  EXPECT_EQ(Between(policy, "script-src 'sha256-", "'"), Sha256("script", Between(page_, "<script>", "</script>")));
  EXPECT_EQ(page_.find(" src=\""), std::string::npos);
  EXPECT_EQ(page_.find("http:"), std::string::npos);
  EXPECT_EQ(page_.find("https:"), std::string::npos);
}

}  // namespace
}  // namespace vinta
