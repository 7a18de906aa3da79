/*
 * Walks the old dates, then the answered addresses, sharing one set of addresses already dated, so
 * that an answering board ends with one line however often either names it.
 */
#include "maintenance/answer_dates.h"

#include <unordered_set>

#include "lists/internet_board.h"

namespace vinta::maintenance {

std::string UpdatedAnswerDates(std::string_view old_text, const std::vector<std::string>& answered,
                               const std::string& date) {
  const std::unordered_set<std::string_view> now(answered.begin(), answered.end());
  std::unordered_set<std::string_view> dated;
  std::string text;
  for (std::string_view line : lists::TextLines(old_text)) {
    if (lists::Trimmed(line).empty()) continue;
    const std::string_view address = line.substr(0, line.find(' '));
    // insert is true only the first time, so a repeated line falls to the next branch and is
    // dropped.
    if (now.contains(address) && dated.insert(address).second) {
      text.append(address).append(" ").append(date);
    } else if (now.contains(address)) {
      continue;  // a second line of an address that has just been dated
    } else {
      text.append(line);
    }
    text += '\n';
  }
  for (const std::string& address : answered) {
    if (dated.insert(address).second) text.append(address).append(" ").append(date).append("\n");
  }
  return text;
}

std::string IsoDate(std::string_view clock_date) {
  // 06-15-2024 becomes 2024-06-15; text of any other length comes back unchanged.
  if (clock_date.size() != 10) return std::string(clock_date);
  return std::string(clock_date.substr(6, 4)) + "-" + std::string(clock_date.substr(0, 2)) + "-" +
         std::string(clock_date.substr(3, 2));
}

}  // namespace vinta::maintenance
