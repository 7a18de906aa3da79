/*
 * Copies the demo tree once, then puts a caller on a node by writing that node's two files.
 */
#include "support/demo_board.h"

#include <filesystem>

#include "support/door_scenario.h"

namespace vinta::testing {

DemoBoard::DemoBoard(const std::string& source_dir) {
  std::filesystem::copy(source_dir + "/demo", dir_.path(), std::filesystem::copy_options::recursive);
  // Kept in memory as the pattern for every node, so SetCaller need not read a board file that a
  // running door may have open.
  node_setup_ = dir_.Read("VINTA1.DEF");
}

void DemoBoard::SetCaller(int node, const std::string& first_name, const std::string& last_name) const {
  const std::string id = std::to_string(node);
  dir_.Write("VINTA" + id + ".DEF", node_setup_);
  dir_.Write("BOARD/DORINFO" + id + ".DEF",
             DorinfoFile(first_name, last_name, "COM1", "19200 BAUD,N,8,1", "2", 60));
}

std::vector<std::string> DemoBoard::Environment(const std::string& modem_device, const std::string& local) const {
  return {"VINTA_DRIVE_C=" + dir_.path(), "VINTA_LOCAL=" + local, "VINTA_COM1=" + modem_device};
}

}  // namespace vinta::testing
