#include "features/board_connect.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "features/board_relay.h"
#include "features/connect_texts.h"
#include "features/feature_log.h"
#include "lists/board_columns.h"
#include "lists/telnet_address.h"
#include "platform/board_connection.h"
#include "platform/clock.h"
#include "search/list_record.h"
#include "search/search_page.h"
#include "search/text_search.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"
#include "session/node_report.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "sys/string_helpers.h"

namespace vinta::features {
namespace {

using session::Door;
using session::LF;

// More matches than a caller reads through: he is asked for a closer name.
constexpr std::size_t kMostMatches = 99;
constexpr std::size_t kLoggedAddressWidth = lists::kAddressWidth;

struct Board {
  std::string name;
  std::string address;
};

Board BoardOf(const std::string& record) {
  return {sys::Trimmed(search::FieldAt(record, lists::kNameColumn, lists::kNameWidth)),
          sys::Trimmed(search::FieldAt(record, lists::kAddressColumn, lists::kAddressWidth))};
}

// The record's "host:port" (or "[v6]:port") as the connection takes it, the host of
// an IPv6 address out of its brackets; nothing for an address without a port or
// with a host that is none.
std::optional<platform::BoardAddress> AddressOf(const std::string& text) {
  const lists::AddressParts parts = lists::SplitAddress(text);
  if (!parts.has_port || lists::PortNumber(parts.port) == 0 || !lists::HostProblem(parts.host).empty())
    return std::nullopt;
  return platform::BoardAddress{std::string(lists::UnbracketedHost(parts.host)), lists::PortNumber(parts.port)};
}

[[noreturn]] void BackToSearchMenu(Door& door) {
  door.CloseList();
  session::BackToMenuWithoutPause(door, false);
}

[[noreturn]] void Refuse(Door& door, const std::string& text) {
  session::SayWrapped(door, session::kErrorColour, LF + text + LF);
  BackToSearchMenu(door);
}

// The records whose name holds the text, in the list's order.
std::vector<std::string> FindBoards(Door& door, const std::string& text) {
  std::vector<std::string> found;
  search::ScanOf(door).Prepare();
  while (found.size() <= kMostMatches && search::NextRecord(door)) {
    const std::string& record = door.scan.Record;
    if (search::HoldsText(text, search::FieldAt(record, lists::kNameColumn, lists::kNameWidth)))
      found.push_back(record);
  }
  return found;
}

void MatchesPageTop(Door& door) {
  door.io.MoreAnswered = false;
  session::ClearScreen(door);
  session::Say(door, session::kPromptColour, LF + MatchesTitle(door.session.list.HeaderText));
  session::Say(door, session::kErrorColour, session::RuleLine);
  door.io.LineCount = 3;
}

// The matches numbered, a page at a time as the searches show theirs; the caller's
// N at the More prompt ends the list.
void ShowMatches(Door& door, const std::vector<std::string>& boards) {
  door.io.PagingOn = true;
  door.io.MoreAnswer.clear();
  MatchesPageTop(door);
  for (std::size_t i = 0; i < boards.size(); ++i) {
    session::Say(door, session::kMenuColour, MatchLine(i + 1, boards[i]));
    if (door.io.MoreAnswer == "N") break;
    if (door.io.MoreAnswered && i + 1 < boards.size()) MatchesPageTop(door);
  }
  door.io.PagingOn = false;
}

// The board the caller chose by its number.
Board ChooseBoard(Door& door, const std::vector<std::string>& boards) {
  for (;;) {
    session::Prompt(door, session::kPromptColour, LF + "Enter # of board to connect to" + session::QuitHint);
    session::GetLine(door);
    const std::string& answer = door.io.InText;
    if (answer.empty()) search::QuitSearch(door);
    if (answer.size() <= 2 && answer.find_first_not_of("0123456789") == std::string::npos) {
      const std::size_t number = std::stoul(answer);
      if (number >= 1 && number <= boards.size()) return BoardOf(boards[number - 1]);
    }
    session::SayWrapped(door, session::kErrorColour, LF + NoSuchBoardText(answer));
  }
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
void LogConnection(Door& door, const Board& board, double started) {
  double seconds = door.equipment.clock.SecondsSinceMidnight() - started;
  if (seconds < 0) seconds += platform::kSecondsPerDay;
  std::string address = board.address;
  address.resize(std::max(address.size(), kLoggedAddressWidth), ' ');
  LogAndGoOn(door, " Connected " + address + " " + DurationText(seconds), session::Site::kConnectLog);
}

void Announce(Door& door, const Board& board) {
  session::SayWrapped(door, session::kNoticeColour, LF + ConnectingText(board.name, board.address));
  session::SayWrapped(door, session::kPromptColour, ComeBackKeysText() + LF);
  if (!door.session.NoSerial) door.equipment.port.FlushOutput();
  if (door.equipment.show_local) door.equipment.show_local();
}

platform::BoardConnectOutcome Connect(Door& door, const Board& board, const platform::BoardAddress& address) {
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
  if (door.session.ColourMode) session::SendToCaller(door, door.session.ResetSequence);
  session::PlainLocalColour(door);
}

[[noreturn]] void ComeBack(Door& door, const Board& board, RelayEnd end) {
  TakeScreenBack(door);
  session::SayWrapped(door, session::kNoticeColour,
                      session::CR + LF + BackHereText(board.name, end == RelayEnd::kBoardClosed));
  BackToSearchMenu(door);
}

}  // namespace

void BoardConnect(Door& door, session::PlaceEntry) {
  if (!door.session.list.Internet || door.equipment.connect_reach == platform::ConnectReach::kOff)
    BackToSearchMenu(door);
  const std::string text = search::AskShortText(door, "Enter part of the board's name");
  const std::vector<std::string> boards = FindBoards(door, text);
  if (boards.empty()) Refuse(door, NoBoardHoldsText(sys::Trimmed(text)));
  if (boards.size() > kMostMatches) Refuse(door, TooManyBoardsText(sys::Trimmed(text)));
  ShowMatches(door, boards);
  const Board board = ChooseBoard(door, boards);
  const std::optional<platform::BoardAddress> address = AddressOf(board.address);
  if (!address) Refuse(door, NoAddressText(board.name, board.address));
  Announce(door, board);
  platform::BoardConnectOutcome connection = Connect(door, board, *address);
  session::ReportPlace(door, session::Place::kBoardConnect, "connected: " + board.name);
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
