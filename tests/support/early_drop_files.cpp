/*
 * Builds drop files byte for byte: a fixed 128-byte record and a file of CRLF-ended lines.
 */
#include "support/early_drop_files.h"

namespace vinta::testing {

std::string PcboardRecord(const std::string& graphics, const std::string& speed, const std::string& name, int minutes) {
  std::string record(128, ' ');
  // Offsets count from 0, one below the header's columns; graphics must be one character, or
  // everything after it shifts.
  record.replace(11, 1, graphics);
  record.replace(18, 5, (speed + "     ").substr(0, 5));
  record.replace(84, 25, (name + std::string(25, ' ')).substr(0, 25));
  // Low byte first: 300 minutes give 0x2C, then 0x01.
  record[109] = static_cast<char>(minutes & 0xFF);
  record[110] = static_cast<char>((minutes >> 8) & 0xFF);
  return record;
}

std::string CallinfoFile(const std::string& name, const std::string& speed_code, const std::string& minutes,
                         const std::string& graphics) {
  return name + "\r\n" + speed_code + "\r\nx\r\ny\r\n" + minutes + "\r\n" + graphics + "\r\n";
}

}  // namespace vinta::testing
