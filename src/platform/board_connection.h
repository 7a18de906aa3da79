// The connection to a listed internet board: the name resolved and the connection
// made within time limits, and the bytes moved without ever blocking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/connect_setting.h"
#include "platform/descriptor.h"
#include "platform/host_lookup.h"

namespace vinta::platform {

struct BoardAddress {
  std::string host;  // a name, an IPv4 address, or an IPv6 address without its brackets
  int port = 0;
};

// How long a board may take to be found and to answer.
struct ConnectLimits {
  double resolve_seconds = 10;
  double connect_seconds = 15;
};

// A connection made, or why none was: one line for the caller.
struct BoardConnectOutcome {
  Descriptor socket;
  std::string problem;
};

// Looks the name up (LookUpAll, through lookup) and connects to the first of its
// addresses that answers, tried in turn within the connect time
// (platform/connect_attempt.h). A name any of whose addresses the reach refuses
// (platform/connect_rule.h), judged after the lookup, is refused before any
// connection is tried. A hang-up or a request to end (the process's signal flags)
// stops the wait, with a problem.
BoardConnectOutcome ConnectToBoard(const BoardAddress& address, ConnectReach reach, const ConnectLimits& limits,
                                   const HostLookup& lookup = SystemLookup);

// Reads what the board has sent, at most max bytes: the count, 0 when nothing
// waits, -1 once the board has closed the connection or it failed.
int ReadFromBoard(int socket, std::uint8_t* buffer, std::size_t max);
// Writes what the socket takes now: the count, -1 when the connection failed.
long WriteToBoard(int socket, std::string_view bytes);

}  // namespace vinta::platform
