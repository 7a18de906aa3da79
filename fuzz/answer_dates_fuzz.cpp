// Reads arbitrary bytes as the dates file of a list's answers and checks what a
// probe makes of it: every board that answered has one line with today's date,
// every other line that is not blank stays as it was and in its order, and no
// line is blank.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "maintenance/answer_dates.h"
#include "lists/internet_board.h"

namespace {

using vinta::fuzzing::Check;
namespace maintenance = vinta::maintenance;

const std::vector<std::string> kAnswered = {"bbs.example.com:23", "[::1]:2323"};
constexpr const char* kToday = "2027-01-02";

bool Answered(std::string_view line) {
  const std::string_view address = line.substr(0, line.find(' '));
  for (const std::string& answered : kAnswered)
    if (address == answered) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view old_text(reinterpret_cast<const char*>(data), size);
  const std::string text = maintenance::UpdatedAnswerDates(old_text, kAnswered, kToday);
  Check(text.empty() || text.back() == '\n');
  std::vector<std::string_view> kept;
  for (std::string_view line : vinta::lists::TextLines(old_text))
    if (!vinta::lists::Trimmed(line).empty() && !Answered(line)) kept.push_back(line);
  std::size_t next_kept = 0;
  std::vector<int> dated(kAnswered.size(), 0);
  for (std::string_view line : vinta::lists::TextLines(text)) {
    Check(!vinta::lists::Trimmed(line).empty());
    for (std::size_t at = 0; at < kAnswered.size(); ++at)
      if (line == kAnswered[at] + " " + kToday) ++dated[at];
    if (!Answered(line)) Check(next_kept < kept.size() && line == kept[next_kept++]);
  }
  Check(next_kept == kept.size());
  for (int count : dated) Check(count == 1);
  return 0;
}
