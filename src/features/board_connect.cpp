#include "features/board_connect.h"

#include <cstdio>
#include <optional>
#include <string>

#include "features/board_matches.h"
#include "features/board_relay.h"
#include "features/connect_texts.h"
#include "features/feature_log.h"
#include "lists/board_columns.h"
#include "lists/telnet_address.h"
#include "platform/board_connection.h"
#include "platform/clock.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"
#include "session/local_colour.h"
#include "session/node_report.h"
#include "session/shared_texts.h"
#include "session/start_up.h"

namespace vinta::features {
namespace {

using session::Door;
using session::LF;

constexpr std::size_t kLoggedAddressWidth = lists::kAddressWidth;

// The chosen board's "host:port" (or "[v6]:port") as the connection takes it, the
// host of an IPv6 address out of its brackets; nothing for an address without a
// port or with a host that is none.
std::optional<platform::BoardAddress> AddressOf(const std::string& text) {
  const lists::AddressParts parts = lists::SplitAddress(text);
  if (!parts.has_port || lists::PortNumber(parts.port) == 0 || !lists::HostProblem(parts.host).empty())
    return std::nullopt;
  return platform::BoardAddress{std::string(lists::UnbracketedHost(parts.host)), lists::PortNumber(parts.port)};
}

// "H:MM:SS".
std::string DurationText(double seconds) {
  const long whole = static_cast<long>(seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

// The connection's log line: the address padded to its column's width, and how long
// the connection lasted.
void LogConnection(Door& door, const ChosenBoard& board, double started) {
  double seconds = door.equipment.clock.SecondsSinceMidnight() - started;
  if (seconds < 0) seconds += platform::kSecondsPerDay;
  std::string address = board.address;
  address.resize(std::max(address.size(), kLoggedAddressWidth), ' ');
  LogAndGoOn(door, " Connected " + address + " " + DurationText(seconds), session::Site::kConnectLog);
}

// The caller and the local screen have it all before the wait for the board.
void Announce(session::CallerTerminal& terminal, session::Equipment& equipment, const session::DoorSession& session,
              const ChosenBoard& board) {
  terminal.SayWrapped(session::kNoticeColour, LF + ConnectingText(board.name, board.address));
  terminal.SayWrapped(session::kPromptColour, ComeBackKeysText() + LF);
  session::FlushCallerOutput(equipment.port, session);
  if (equipment.show_local) equipment.show_local();
}

platform::BoardConnectOutcome Connect(Door& door, const ChosenBoard& board, const platform::BoardAddress& address) {
  platform::BoardConnectOutcome outcome =
      platform::ConnectToBoard(address, door.equipment.connect_reach, {}, door.equipment.host_lookup);
  // What the caller typed meanwhile was meant for nobody yet.
  if (!door.session.NoSerial) door.equipment.port.PortFlush();
  session::CheckLineEvents(door);
  if (!outcome.problem.empty()) Refuse(door, NoConnectionText(board.name, outcome.problem));
  return outcome;
}

// The caller's screen as the door left it for the board: plain colours again.
void TakeScreenBack(Door& door) {
  door.terminal.ResetColours();
  session::PlainLocalColour(door.equipment.console);
}

[[noreturn]] void ComeBack(Door& door, const ChosenBoard& board, RelayEnd end) {
  TakeScreenBack(door);
  door.terminal.SayWrapped(session::kNoticeColour,
                           session::CR + LF + BackHereText(board.name, end == RelayEnd::kBoardClosed));
  BackToSearchMenu(door);
}

}  // namespace

bool ConnectsToBoards(const session::CurrentList& list, platform::ConnectReach reach) {
  return list.Internet && reach != platform::ConnectReach::kOff;
}

void BoardConnect(Door& door, session::PlaceEntry) {
  if (!ConnectsToBoards(door.session.list, door.equipment.connect_reach)) BackToSearchMenu(door);
  ConnectToBoard(door, ChooseListedBoard(door, "Enter # of board to connect to"));
}

void ConnectToBoard(Door& door, const ChosenBoard& board) {
  const std::optional<platform::BoardAddress> address = AddressOf(board.address);
  if (!address) Refuse(door, NoAddressText(board.name, board.address));
  Announce(door.terminal, door.equipment, door.session, board);
  platform::BoardConnectOutcome connection = Connect(door, board, *address);
  session::ReportPlace(session::ReporterOf(door), session::Place::kBoardConnect, "connected: " + board.name);
  const double started = door.equipment.clock.SecondsSinceMidnight();
  RelayEnd end = RelayEnd::kBoardClosed;
  try {
    end = RelayToBoard(door, connection.socket.get());
  } catch (...) {
    // The session ends from the connection: its line is written all the same.
    LogConnection(door, board, started);
    throw;
  }
  LogConnection(door, board, started);
  ComeBack(door, board, end);
}

}  // namespace vinta::features
