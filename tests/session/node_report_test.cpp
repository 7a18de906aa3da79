// What the sysop's list of nodes and his watchers hear of a session.
#include "session/node_report.h"

#include <gtest/gtest.h>

#include "machine/keyboard.h"
#include "platform/node_status.h"
#include "support/door_scenario.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;

constexpr machine::PcKey kF8{machine::KeyKind::kExtended, machine::scan::kF8};
constexpr machine::PcKey kF10{machine::KeyKind::kExtended, machine::scan::kF10};
constexpr machine::PcKey kEsc{machine::KeyKind::kCharacter, 27};

// The statuses and the ending a session published.
struct Published {
  // Statuses and ports grow together, so the same index in both belongs to one report.
  std::vector<platform::NodeStatus> statuses;
  std::vector<int> ports;
  std::vector<std::string> endings;
};

// Call this after Prepare, which provides the door, and before Run. The callbacks keep a reference
// to the record, so it must outlive the run.
void Listen(Door& door, Published& published) {
  door.equipment.publish_status = [&published](platform::NodeStatus status, int port) {
    published.statuses.push_back(status);
    published.ports.push_back(port);
  };
  door.equipment.publish_end = [&published](const std::string& how) { published.endings.push_back(how); };
}

TEST(NodeReport, EachWayOutOfTheSessionIsToldToTheWatchers) {
  // The minutes go into the board's configuration. A silent caller with 0 there is ended for
  // giving no input, while a limit of 1 minute runs out before that happens; this is what
  // separates the idle case from the time case.
  struct Case {
    const char* name;
    std::function<void(DoorScenario&)> script;
    int configured_minutes;
    std::string ending;
  };
  const Case cases[] = {
      {"quit", [](DoorScenario& s) { s.CallerTypes("Q\r"); }, 0, "the caller quit"},
      {"F8", [](DoorScenario& s) { s.SysopPresses(kF8); }, 0, "the sysop ended it (F8)"},
      // Once the script is over, time passes until the door gives up.
      {"idle", [](DoorScenario&) {}, 0, "the caller gave no input in time"},
      {"time", [](DoorScenario&) {}, 1, "the caller's time was used up"},
      {"hang-up", [](DoorScenario& s) { s.CallerHangsUp(); }, 0, "the caller's carrier was lost"},
  };
  for (const Case& c : cases) {
    DoorScenario scenario;
    scenario.WriteRemoteBoard(c.configured_minutes);
    Published published;
    Listen(scenario.Prepare(), published);
    c.script(scenario);
    scenario.Run();
    // Comparing the whole list also proves that the ending is told once and not repeated on the
    // way out.
    EXPECT_EQ(published.endings, std::vector<std::string>{c.ending}) << c.name;
  }
}

TEST(NodeReport, TheListOfNodesHearsWhereTheCallerIsAndThatChatIsNotCharged) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  Published published;
  Listen(scenario.Prepare(), published);
  // The keys and the pause are played in this order: F10 opens the chat, two minutes pass in it,
  // and Escape returns to the menu, where the caller quits.
  scenario.SysopPresses(kF10);
  scenario.TimePasses(120);
  scenario.SysopPresses(kEsc);
  scenario.CallerTypes("Q\r");
  scenario.Run();
  std::vector<std::string> places;
  for (const platform::NodeStatus& status : published.statuses) places.push_back(status.where);
  // The list is exact, so a second report from the same place would fail it.
  EXPECT_EQ(places, (std::vector<std::string>{"menu", "chat", "menu", "leaving"}));
  const platform::NodeStatus& first = published.statuses.front();
  EXPECT_EQ(first.node, "1");
  EXPECT_EQ(first.caller, "John Smith");
  // The first report comes with the full 45 minutes, 2700 seconds, still to go.
  EXPECT_EQ(first.seconds_left, 45 * 60);
  EXPECT_EQ(published.ports.front(), 1);
  EXPECT_FALSE(published.statuses[1].clock_running);
  EXPECT_TRUE(published.statuses[2].clock_running);
  // The 120 seconds of chat are missing from neither figure: the time left on return to the menu
  // equals that at the start of the chat.
  EXPECT_EQ(published.statuses[2].seconds_left, published.statuses[1].seconds_left);
}

// The download catalog's pages and prompt are the list catalog's, but the caller
// at them is downloading, and relisting keeps him there.
TEST(NodeReport, TheDownloadCatalogIsWhereTheCallerDownloads) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  scenario.WriteFile("VINTA.DWN", "USBBS.LST   The national list\r\n");
  Published published;
  Listen(scenario.Prepare(), published);
  // D opens the catalog and R lists it again; the first Q goes back to the menu and the second
  // ends the session.
  for (const char* answer : {"D\r", "R\r", "Q\r", "Q\r"}) scenario.CallerTypes(answer);
  scenario.Run();
  std::vector<std::string> places;
  for (const platform::NodeStatus& status : published.statuses) places.push_back(status.where);
  // A single "download" stands for both listings, since R does not move the caller.
  EXPECT_EQ(places, (std::vector<std::string>{"menu", "download", "menu", "leaving"}));
}

// The callbacks are in place as for a remote caller, so the empty lists show that the door itself
// holds back the reports. The sysop's keyboard plays the caller here.
TEST(NodeReport, ALocalRunIsNotPublished) {
  DoorScenario scenario;
  Door& door = scenario.PrepareLocalRun();
  Published published;
  Listen(door, published);
  scenario.SysopTypes("Q\r");
  scenario.SysopTypes("\r");
  scenario.Run();
  EXPECT_TRUE(published.statuses.empty());
  EXPECT_TRUE(published.endings.empty());
}

}  // namespace
}  // namespace vinta::session
