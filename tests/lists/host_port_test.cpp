// Which addresses of a list are a host:port as AddressText writes it: the ones
// the probe tries and the web page links, and nothing else.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lists/board_record.h"

namespace vinta::lists {
namespace {

TEST(HostPort, OnlyAnAddressAsAddressTextWritesItIsOne) {
  struct Case {
    std::string address;
    bool host_port;
  };
  const Case cases[] = {
      {"bbs.example.org:23", true},
      {"Mixed.Case-Host.org:2323", true},
      {"1.2.3.4:65535", true},
      {"[2001:db8::1]:23", true},
      {"bbs.example.org", false},
      {"bbs.example.org:", false},
      {"bbs.example.org:023", false},
      {"bbs.example.org:0", false},
      {"bbs.example.org:65536", false},
      {"bbs.example.org:+23", false},
      {" bbs.example.org:23", false},
      {"bbs.example.org:23 ", false},
      {"telnet://bbs.example.org:23", false},
      {"bbs.example.org:23/", false},
      {"2001:db8::1:23", false},
      {"[2001:db8::1]", false},
      {"1.2.3:23", false},
      {"ssh:bbs.example.org:22", false},
      {"a-host-name-too-long-for-the-column.example.co>", false},
      {"q.org\" onclick=\"x:23", false},
      {"", false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.address);
    EXPECT_EQ(IsHostPort(each.address), each.host_port);
    const std::optional<InternetBoard> board = HostPortOf(each.address);
    ASSERT_EQ(board.has_value(), each.host_port);
    if (board) {
      EXPECT_EQ(AddressText(*board), each.address);
    }
  }
}

}  // namespace
}  // namespace vinta::lists
