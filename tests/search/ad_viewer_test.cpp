/*
 * Runs scripted calls against an advertisement catalog and its text files, and compares what the
 * caller is sent. Each test writes its files and queues its answers before Run, then looks at the
 * last reply or at one picked by index. The reply to the second queued answer stands at 3 in
 * replies(), and later ones follow in order. Expected texts include line ends, colour codes and
 * prompts, so a change to any of these shows up here.
 */
#include <gtest/gtest.h>

#include "list_scenario.h"

namespace vinta::search {
namespace {

const std::string kAdPrompt = "\nEnter # of advertisement to view,";
const std::string kAfterAd = "\n(C)hoose another ad, (R)epeat this ad, (Q)uit? ";

// The catalog names two ads, but files are written for newbbs only; gone serves the missing-file
// case.
void WriteAds(ListScenario& list, bool colour_file = true) {
  list.Write("VINTA.ADV", "newbbs,\"Our new board\"\r\ngone,\"Nothing here\"\r\n");
  if (colour_file) list.Write("ADV/NEWBBS.ANS", "\x1b[1;33mNew!\x1b[0m\r\n");
  list.Write("ADV/NEWBBS.ASC", "New board\r\n");
}

TEST(AdViewer, CatalogInThePlainFrame) {
  ListScenario list;
  WriteAds(list);
  list.Answer("V");
  list.Run();
  const std::string& page = list.last();
  // The entry takes 20 characters with its indent, so 56 spaces fill the 76 between the bars.
  EXPECT_NE(page.find(" \xba    1) Our new board" + std::string(76 - 20, ' ') + "\xba\r\n"), std::string::npos);
  EXPECT_NE(page.find("   \xd3" + std::string(72, '\xc4') + "\xbd\r\n" + kAdPrompt + " (L)ist, (Q)uit? "),
            std::string::npos);
}

TEST(AdViewer, ColourCallersGetTheColourVersionWhenThereIsOne) {
  struct Case {
    bool colour;
    bool colour_file;
    std::string shown;
  };
  // Only a colour caller is sent the .ANS file; when there is none, the .ASC text goes out between
  // colour codes. A caller without colour gets the plain .ASC text although an .ANS exists.
  const Case cases[] = {
      {true, true, "\f\x1b[1;33mNew!\x1b[0m\r\n\x1b[37;40;1m" + kAfterAd + "\x1b[0m"},
      {true, false, "\f\x1b[36;40;1mNew board\r\n\x1b[37;40;1m" + kAfterAd + "\x1b[0m"},
      {false, true, "\fNew board\r\n" + kAfterAd},
  };
  for (const Case& c : cases) {
    ListScenario list(c.colour);
    WriteAds(list, c.colour_file);
    list.Answer("V");
    list.Answer("1");
    list.Run();
    const std::string& shown = list.last();
    // Only the tail is compared. A reply shorter than the expected text would make substr throw,
    // since the unsigned difference wraps.
    EXPECT_EQ(shown.substr(shown.size() - c.shown.size()), c.shown) << c.colour << c.colour_file;
  }
}

TEST(AdViewer, RepeatAfterAStoppedAdStartsFromItsFirstLine) {
  ListScenario list;
  WriteAds(list);
  std::string long_ad;
  for (int n = 1; n <= 30; ++n) long_ad += "Line " + std::to_string(n) + "\r\n";
  list.Write("ADV/NEWBBS.ASC", long_ad);
  list.Answer("V");
  list.Answer("1");
  list.Answer("N");
  list.Answer("R");
  list.Answer("NS");
  list.Answer("Q");
  list.Run();
  std::string first_page;
  for (int n = 1; n <= 23; ++n) first_page += "Line " + std::to_string(n) + "\r\n";
  EXPECT_EQ(list.replies()[3], "\r\n\f" + first_page + kMore);
  EXPECT_EQ(list.replies()[4], kErase + kAfterAd) << "N: straight to the prompt";
  EXPECT_EQ(list.replies()[5], "\r\n\f" + first_page + kMore);
  EXPECT_EQ(list.replies()[6], kErase + "Line 24\r\nLine 25\r\nLine 26\r\nLine 27\r\nLine 28\r\nLine 29\r\nLine 30\r\n" +
                                   kAfterAd);
  EXPECT_EQ(list.replies()[7].substr(0, 5), "\r\n\r\n(") << "an empty line, then the main prompt";
}

TEST(AdViewer, MissingFilesAndAnswersThatChooseNothing) {
  ListScenario list;
  WriteAds(list);
  list.Answer("V");
  list.Answer("2");  // gone: no GONE.ASC
  list.Answer("C");  // the page is not full
  list.Answer("5");  // beyond the catalog
  list.Run();
  EXPECT_EQ(list.replies()[3], "\r\n\nJohn, Missing file C:\\ADV\\GONE.ASC - Please tell Sysop\n\r\n" + kAdPrompt +
                                   " (L)ist, (Q)uit? ");
  EXPECT_EQ(list.replies()[4], "\r\n" + kAdPrompt + " (L)ist, (Q)uit? ");
  EXPECT_NE(list.replies()[5].find("1) Our new board"), std::string::npos) << "the catalog from the start";

  // VINTA.ADV is not written here, so V itself reports the missing file and no ad prompt follows.
  ListScenario no_catalog;
  no_catalog.Answer("V");
  no_catalog.Run();
  const std::string notice = "\r\n\nJohn, Missing file VINTA.ADV - Please tell Sysop\n\r\n\r\n(John";
  EXPECT_EQ(Head(no_catalog.last(), notice), notice) << "an empty line, then the main prompt";
}

TEST(AdViewer, CatalogBeginningWithABlankLineIsAnEmptyFrame) {
  ListScenario list;
  // The blank first line ends the catalog, so the entry after it is not listed, but the prompt
  // still comes.
  list.Write("VINTA.ADV", "\r\nnewbbs,\"Our new board\"\r\n");
  list.Answer("V");
  list.Run();
  const std::string& page = list.last();
  EXPECT_EQ(page.find("1)"), std::string::npos);
  EXPECT_NE(page.find(kAdPrompt + " (L)ist, (Q)uit? "), std::string::npos);
}

// No catalog is written, yet the refusal is expected and not a missing-file notice: the setting
// has to be checked before the file is looked for.
TEST(AdViewer, DisabledViewingSaysSo) {
  ListScenario list;
  std::string config = testing::NodeConfigLine(2);
  config.replace(config.find("\"C:\\LIST\\\",1,\"C:\\ADV"), 14, "\"C:\\LIST\\\",0,");
  list.Write("VINTA1.DEF", config);
  list.Answer("V");
  list.Run();
  const std::string refusal = "\r\n\nThe [V]iew Advertisement feature is not enabled on Test Board\n\r\n(John";
  EXPECT_EQ(Head(list.last(), refusal), refusal) << "straight back to the prompt";
}

}  // namespace
}  // namespace vinta::search
