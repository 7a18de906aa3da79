/*
 * Checks the text of the node list without a running node or a real clock. Status builds a status
 * written at second 1000, a case wraps it in a StatusFile, and NodeListLine formats it for a fixed
 * present time. The expected lines are spelled out blank by blank, so a changed column width shows
 * up at once.
 */
#include "maintenance/node_list.h"

#include <gtest/gtest.h>

namespace vinta::maintenance {
namespace {

platform::NodeStatus Status(std::string caller, std::string where, long seconds_left, bool clock_running = true) {
  platform::NodeStatus status;
  status.caller = std::move(caller);
  status.line = "COM1 /dev/ttyS0";
  status.started = "10:15";
  status.where = std::move(where);
  status.seconds_left = seconds_left;
  status.clock_running = clock_running;
  status.written_at = 1000;
  return status;
}

TEST(NodeList, HeadingAndLinesInTheSameColumns) {
  EXPECT_EQ(NodeListHeading(),
            "Node  Caller                    Line                  Started   Left  Where           From\n");
  struct Case {
    const char* what;
    std::string node;
    platform::StatusFile file;
    std::string line;
  };
  // The time left is worked out from this: 2700 - 120 = 2580 seconds are 43 minutes, shown as 44,
  // one more than the full minutes. In chat nothing is subtracted, so 45 minutes show as 46. A
  // spent limit goes below zero: -120 seconds show as -1.
  const long now = 1000 + 120;  // two minutes after the status was written
  // A StatusFile without a status means a starting node if its error text is empty, and an
  // unreadable one otherwise.
  const Case cases[] = {
      {"a session", "1", {Status("John Smith", "menu", 45 * 60), ""},
       "1     John Smith                COM1 /dev/ttyS0       10:15       44  menu\n"},
      {"time not charged in chat", "2", {Status("Mary Jones", "chat", 45 * 60, false), ""},
       "2     Mary Jones                COM1 /dev/ttyS0       10:15       46  chat\n"},
      {"time run out", "3", {Status("Al Bo", "search", 0), ""},
       "3     Al Bo                     COM1 /dev/ttyS0       10:15       -1  search\n"},
      {"a wide caller pushes the rest along", "4", {Status(std::string(30, 'c'), "menu", 60), ""},
       "4     " + std::string(30, 'c') + "COM1 /dev/ttyS0       10:15        0  menu\n"},
      {"a telnet caller from his address", "8", {[] {
         // Built in place because Status has no parameters for the line and the address.
         platform::NodeStatus status = Status("Ann Lee", "advertisements", 60);
         status.line = "telnet";
         status.address = "203.0.113.5:4242\x1b";
         return status;
       }(), ""},
       "8     Ann Lee                   telnet                10:15        0  advertisements  203.0.113.5:4242?\n"},
      {"no status yet", "5", {}, "5     (starting)\n"},
      {"an unreadable status", "6", {std::nullopt, "/run/node-6.status: a symbolic link"},
       "6     (unreadable: /run/node-6.status: a symbolic link)\n"},
      {"controls from callers and file names are shown as stand-ins", "7\x1b", {Status("X\x1b[2J\x9b", "menu", 180), ""},
       "7?    X?[2J?                    COM1 /dev/ttyS0       10:15        2  menu\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(NodeListLine(c.node, c.file, now), c.line) << c.what;
}

TEST(NodeList, NoNodeRunningNamesTheDirectory) {
  EXPECT_EQ(NoNodeRunningText("/run/user/1000/bbsvinta"), "No node is running (/run/user/1000/bbsvinta).\n");
  // Only the control byte becomes a question mark; the printable rest of the terminal sequence
  // stays.
  EXPECT_EQ(NoNodeRunningText("/tmp/\x1b]0;x"), "No node is running (/tmp/?]0;x).\n");
}

}  // namespace
}  // namespace vinta::maintenance
