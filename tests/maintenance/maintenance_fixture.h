// A maintenance screen on a scenario's equipment: the sysop's keys are scripted, the
// board directory is the current directory, the local screen is the virtual one.
#pragma once

#include <string>

#include "maintenance/screen.h"
#include "support/door_scenario.h"

namespace vinta::maintenance {

struct MaintenanceFixture {
  MaintenanceFixture() { screen.SetEditorSettings(); }

  int bells() const { return scenario.bells(); }
  // A row of the local screen without its trailing blanks.
  std::string Row(int row) const {
    std::string text = scenario.Screen().Row(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  testing::DoorScenario scenario;
  session::Equipment& equipment = scenario.Prepare().equipment;
  Screen screen{equipment};
};

}  // namespace vinta::maintenance
