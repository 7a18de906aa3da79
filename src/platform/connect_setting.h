// VINTA_CONNECT: whether callers may be connected to the boards of internet lists,
// and to which addresses.
#pragma once

#include <string>

#include "platform/caller_line.h"

namespace vinta::platform {

enum class ConnectReach {
  kOff,     // the door offers no connection
  kPublic,  // only to the public internet's addresses, none of this host's (platform/connect_rule.h)
  kAny,     // to any address, the sysop's own network too
};

// The setting: off, public or any; unset is off. Another value is off too, and
// problem says so for the sysop.
ConnectReach ChooseConnectReach(const EnvironmentLookup& environment, std::string& problem);

}  // namespace vinta::platform
