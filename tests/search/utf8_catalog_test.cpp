// Catalogs and headers that a sysop wrote in a UTF-8 editor reach the caller as the
// door's CP437, and through a UTF-8 caller's line as the characters he wrote; a
// CP437 file keeps its bytes, even where some of them read as UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "list_scenario.h"

namespace vinta::search {
namespace {

using testing::CatalogLine;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Utf8Catalog, EntriesReachTheCallerAsCp437WhateverTheFileIsWrittenIn) {
  struct Case {
    const char* what;
    std::string description;  // as the file holds it
    std::string shown;        // as the door sends it to a CP437 caller
  };
  const Case cases[] = {
      {"UTF-8", "Café boards ─ 😀", "Caf\x82 boards \xc4 ?"},
      {"UTF-8 after a byte order mark", "Café", "Caf\x82"},
      {"CP437", "Caf\x82 boards \xc4", "Caf\x82 boards \xc4"},
      {"CP437 of which one pair reads as UTF-8", "\xc3\xa9t\xc3 \xc4\xc4", "\xc3\xa9t\xc3 \xc4\xc4"},
  };
  for (const Case& c : cases) {
    ListScenario list;
    const std::string bom = std::string(c.what).find("byte order") != std::string::npos ? "\xef\xbb\xbf" : "";
    list.Write("VINTA.BBS", bom + CatalogLine("0", "0", "a.txt", c.description));
    list.Answer("S");
    list.Run();
    EXPECT_TRUE(Has(list.last(), " \xba    1) " + c.shown + " ")) << c.what << ": " << list.last();
    EXPECT_TRUE(Has(list.scenario.Screen().Text(), "1) " + c.shown)) << c.what << ", local screen";
  }
}

TEST(Utf8Catalog, AUtf8CallerGetsTheCharactersTheSysopWrote) {
  ListScenario list;
  list.Write("VINTA.BBS", CatalogLine("0", "0", "a.txt", "Café boards ─"));
  list.scenario.Prepare().equipment.port.SetUtf8(true);
  list.Answer("S");
  list.Run();
  EXPECT_TRUE(Has(list.last(), "║    1) Café boards ─ ")) << list.last();
}

TEST(Utf8Catalog, AUtf8HeaderTopsTheSearchPages) {
  ListScenario list;
  const std::string record = std::string(32, 'x') + "201" + std::string(44, ' ');
  list.WriteSearchableList(record);
  list.Write("VINTA.HED", "USBBS.LST\r\nBoard ─ Café\r\nunused\r\n");
  list.ChooseList();
  list.Answer("A");
  list.Answer("201");
  list.Run();
  EXPECT_TRUE(Has(list.last(), "\f\nBoard \xc4 Caf\x82\r\n")) << list.last();
}

}  // namespace
}  // namespace vinta::search
