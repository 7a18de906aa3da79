// The door context: the session records and the equipment, reached by every routine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "session/caller_io_state.h"
#include "session/caller_terminal.h"
#include "session/door_session.h"
#include "session/equipment.h"
#include "session/jump.h"
#include "session/list_scan_state.h"
#include "session/node_config.h"
#include "session/output_patience.h"
#include "session/text_file.h"
#include "sys/dos_results.h"

namespace vinta::session {

// What the node last told the sysop's list of nodes, and what it is to tell his
// watchers at the end.
struct NodeReport {
  // Where the caller is (menu, search, chat ...).
  std::string whereabouts;
  // How the session ends, once a step has decided it; empty until then.
  std::string ending;
};

class Door {
 public:
  explicit Door(Equipment& equipment) : equipment(equipment) {}

  Equipment& equipment;
  DoorSession session;
  NodeConfig config;
  CallerIoState io;
  // The caller's terminal: every line to and from the caller goes through it.
  CallerTerminal terminal{*this};
  // The display channel: the text file a feature is showing or reading.
  std::unique_ptr<TextFile> work_file;
  // The header channel, a text channel of its own.
  std::unique_ptr<TextFile> header_file;
  // The DOS handle of the list that the search menu holds open.
  sys::DosHandle list_handle;
  // The pass of the current search over that list.
  ListScanState scan;
  // Bounds the waits of the port's output by this session's limits.
  DoorPatience patience{*this};
  // What the sysop's list of nodes and his watchers have been told of this session.
  NodeReport node_report;
  // Why, for the sysop at the local screen: the reasons of the failures told to
  // him, shown when the session ends.
  std::vector<std::string> sysop_reasons;
  // The door's failure handler, which the session loop installs: it sits above
  // every step, so a step that gets over its own failure reaches it through here.
  void (*failure_handler)(Door& door, const Failure& failure) = nullptr;

  // Closes the display channel.
  void CloseWorkFile() { work_file.reset(); }
  void CloseHeaderFile() { header_file.reset(); }
  // Closes the list that the search menu holds open, if any.
  void CloseList();
  // FileExists: the file can be opened for reading.
  bool Exists(const std::string& name);
  // The same, keeping the system's reason when the file cannot be opened (empty
  // when there is none).
  bool Exists(const std::string& name, std::string& why_not);
  // Opens a sysop's text file on the display channel for reading, shared; a UTF-8
  // one is read as CP437.
  TextFile& OpenWorkFile(const std::string& name, Site site);
  // Hands a failure to the failure handler; it returns when the failed step may go on.
  void HandFailure(const Failure& failure);
};

}  // namespace vinta::session
