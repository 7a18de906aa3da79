#include "machine/transfer_tail.h"

#include <gtest/gtest.h>

namespace vinta::machine {
namespace {

std::string Filtered(const std::string& bytes) {
  TransferTail tail;
  std::string out;
  for (char byte : bytes) tail.Feed(static_cast<std::uint8_t>(byte), out);
  tail.Release(out);
  return out;
}

TEST(TransferTail, TakesOutTheReceiversFramesAndPassesTheCallersKeys) {
  const std::string finish = "**\x18" "B0800000000022d\r\x8a\x11";
  struct Case {
    const char* what;
    std::string bytes;
    std::string kept;
  };
  const Case cases[] = {
      {"a finish header, again", finish + finish, ""},
      {"one with a plain LF and no XON", "**\x18" "B0800000000022d\r\n", ""},
      {"over and out", "OO", ""},
      {"a cancel", std::string(8, '\x18') + std::string(8, '\b'), ""},
      {"keys after the frames", finish + "OO" + "q\r", "q\r"},
      {"keys that look like the start of one", "*1\r", "*1\r"},
      {"stars", "***x", "***x"},
      {"one O is a key", "O\r", "O\r"},
      {"three Os leave one", "OOO", "O"},
      {"a header of no end gives way after 25 bytes", "**\x18" + std::string(30, 'A') + "1\r", "AAAAA1\r"},
      {"a backspace of the caller's", "ab\bc", "ab\bc"},
      {"an O held to the end", "xO", "xO"},
  };
  for (const Case& c : cases) EXPECT_EQ(Filtered(c.bytes), c.kept) << c.what;
}

}  // namespace
}  // namespace vinta::machine
