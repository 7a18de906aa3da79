// DOOR.SYS and DOOR32.SYS files as boards write them, for tests.
#pragma once

#include <string>

namespace vinta::testing {

// What a DOOR.SYS says about the caller; the other lines hold plausible filler.
struct DoorSysCaller {
  std::string port = "COM1:";
  std::string speed = "57600";
  std::string name = "JOHN SMITH";
  std::string minutes = "45";
  std::string graphics = "GR";
};
// A DOOR.SYS of line_count lines (31, 36, 52, 55, or fewer for a broken one),
// each ended by line_end.
std::string DoorSysFile(const DoorSysCaller& caller, int line_count = 52, const std::string& line_end = "\r\n");

// What a DOOR32.SYS says about the caller and the line.
struct Door32Caller {
  std::string comm_type = "2";
  std::string handle = "5";
  std::string speed = "38400";
  std::string real_name = "Jane Doe";
  std::string minutes = "60";
  std::string emulation = "1";
  std::string node = "1";
};
// A DOOR32.SYS of line_count lines (11 as boards write it, 10 without the node).
std::string Door32SysFile(const Door32Caller& caller, int line_count = 11, const std::string& line_end = "\r\n");

}  // namespace vinta::testing
