#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "search/list_scenario.h"
#include "session/place_entry.h"
#include "support/door_scenario.h"

namespace vinta::control {
namespace {

using search::CountOf;
using testing::DoorScenario;

// A place is entered only by the session loop: nothing else can make an entry, and
// a place cannot hand its own on.
static_assert(!std::is_default_constructible_v<session::PlaceEntry>);
static_assert(!std::is_copy_constructible_v<session::PlaceEntry>);
static_assert(!std::is_move_constructible_v<session::PlaceEntry>);

// Commands of the main menu that each end at the command prompt again: expert mode
// on, the help (no pause in expert mode), colour off, expert mode off (the menu
// screen), colour on.
constexpr std::string_view kToggles[] = {"X", "H", "C", "X", "C"};
constexpr int kToggleCount = 40'000;
constexpr int kRounds = kToggleCount / static_cast<int>(std::size(kToggles));

// Every command returns to the prompt through the session loop, so the prompt is
// always waited for at the same depth of the stack, however long the call.
TEST(DoorLoop, FortyThousandTogglesKeepTheStackAtOneDepth) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  scenario.WriteFile("VINTA.HLP", "The help\r\n");
  std::uintptr_t first_frame = 0;
  int grown_after = -1;
  std::intptr_t growth = 0;
  auto measure = [&](int toggles_done) {
    auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (toggles_done == 0) first_frame = frame;
    if (frame == first_frame || grown_after >= 0) return;
    // The stack grows downwards: a deeper wait has a lower frame address.
    grown_after = toggles_done;
    growth = static_cast<std::intptr_t>(first_frame - frame);
    // Ends the session before the stack runs out.
    scenario.line.HangUp();
  };
  for (int toggle = 0; toggle < kToggleCount; ++toggle) {
    scenario.Then([&measure, toggle] { measure(toggle); });
    scenario.CallerTypes(std::string(kToggles[toggle % std::size(kToggles)]) + "\r");
  }
  scenario.Then([&measure] { measure(kToggleCount); });
  scenario.CallerTypes("Q\r");
  scenario.Run();
  EXPECT_EQ(grown_after, -1) << "the prompt was " << growth << " bytes deeper after " << grown_after << " commands";
  std::string received = scenario.Received();
  EXPECT_EQ(CountOf(received, " - Expert Mode ON -"), kRounds);
  EXPECT_EQ(CountOf(received, "The help"), kRounds);
  EXPECT_NE(received.find("Returning you to Test Board"), std::string::npos);
}

}  // namespace
}  // namespace vinta::control
