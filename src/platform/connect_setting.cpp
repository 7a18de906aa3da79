/*
 * Turns the VINTA_CONNECT setting into a ConnectReach by exact, case-sensitive match, with kOff
 * for whatever it does not know.
 */
#include "platform/connect_setting.h"

#include <string_view>

namespace vinta::platform {

ConnectReach ChooseConnectReach(const EnvironmentLookup& environment, std::string& problem) {
  const char* named = environment("VINTA_CONNECT");
  const std::string_view setting = named == nullptr ? "off" : named;
  if (setting == "off") return ConnectReach::kOff;
  if (setting == "public") return ConnectReach::kPublic;
  if (setting == "any") return ConnectReach::kAny;
  // A variable that is set but empty ends here too.
  problem = "VINTA_CONNECT=" + std::string(setting) + " is none of off, public and any";
  return ConnectReach::kOff;
}

}  // namespace vinta::platform
