/*
 * Builds list records of one fixed size and a small board directory that serves them. Records
 * follow each other without line ends, so their columns hold only while each one is padded or cut
 * to kRecordBytes. The catalog entry must name the same columns that the record builders fill.
 */
#include "support/board_lists.h"

#include <cstdio>

#include "session/list_scan_state.h"
#include "support/door_scenario.h"

namespace vinta::testing {
namespace {

constexpr std::size_t kRecordBytes = session::kListRecordBytes;
constexpr std::size_t kNameWidth = 30;

std::string Padded(std::string_view text, std::size_t width) {
  // substr stops at the end of a shorter text, and resize then supplies the missing blanks.
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

}  // namespace

std::string BoardRecord(std::string_view area, std::string_view state, std::string_view name,
                        std::string_view rest, int number) {
  char line[8];
  // The remainder keeps positive numbers to four digits, so the state stays in its column: 12345
  // becomes 2345.
  std::snprintf(line, sizeof line, "%04d", number % 10000);
  // The area starts after 30 + 2 bytes, at column 33; 3 + 5 + 4 + 1 bytes later comes the state,
  // at 46. This needs an area of exactly three characters.
  std::string record = Padded(name, kNameWidth) + "  " + std::string(area) + "-555-" + line + " " +
                       std::string(state) + " " + std::string(rest);
  return Padded(record, kRecordBytes);
}

std::string BoardRecords(std::string_view area, std::string_view state, std::string_view prefix, int count,
                         int first) {
  std::string records;
  for (int n = first; n < first + count; ++n)
    records += BoardRecord(area, state, std::string(prefix) + " " + std::to_string(n), "2400 PCBoard", n);
  return records;
}

std::string InternetRecord(std::string_view name, std::string_view address) {
  // The address has columns 21 to 51 and is cut after 31 bytes; Austin then starts at 52 and TX at
  // 64.
  return Padded(Padded(Padded(name, 20) + std::string(address), 51) + "Austin      TX Mystic", kRecordBytes);
}

void WriteInternetListBoard(const TempDir& board, const std::string& records) {
  board.Write("VINTA1.DEF", NodeConfigLine(2));
  board.Write("BOARD/DORINFO1.DEF", DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "1", 45));
  board.Write("VINTA.MEN", "The menu\r\n");
  // Column 64 is where InternetRecord puts TX; column 76 falls in the blanks after its last word.
  board.Write("VINTA.BBS", CatalogLine("76", "64", "telnet:net.lst", "Telnet boards"));
  board.Write("VINTA.HED", "NET.LST\r\nBoard name          Address\r\n-\r\n");
  board.Write("LIST/NET.LST", records);
}

std::string CatalogLine(std::string_view area_column, std::string_view state_column, std::string_view name,
                        std::string_view description) {
  return std::string(area_column) + "," + std::string(state_column) + ",\"" + std::string(name) + "\",\"" +
         std::string(description) + "\"\r\n";
}

}  // namespace vinta::testing
