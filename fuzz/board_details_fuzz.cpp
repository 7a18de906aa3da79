// Reads arbitrary bytes as an internet list's details and checks that whatever
// it takes reads back the same once written again, and that damaged details give
// no boards at all, so that none is shown as another record's; and that the
// details read a few bytes at a time, as the export reads them in blocks, give the
// same entries and the same damage as the whole text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "lists/board_details.h"
#include "lists/details_reader.h"

namespace {

using vinta::fuzzing::Check;
namespace lists = vinta::lists;

// A text given a few bytes a read, so that lines and CR LFs fall across reads.
class Trickle final : public vinta::machine::ByteSource {
 public:
  Trickle(std::string_view text, std::size_t step) : text_(text), step_(step) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override {
    const std::size_t given = std::min({count, step_, text_.size()});
    std::memcpy(buffer, text_.data(), given);
    text_.remove_prefix(given);
    return given;
  }

 private:
  std::string_view text_;
  std::size_t step_;
};

void CheckReadInSteps(std::string_view text, std::size_t step, const lists::DetailsText& whole) {
  Trickle source(text, step);
  lists::DetailsReader reader(source);
  lists::DetailsView entry;
  std::size_t at = 0;
  lists::DetailsReader::Read read;
  while ((read = reader.Next(entry)) == lists::DetailsReader::Read::kEntry) {
    if (whole.damage.empty()) {
      Check(at < whole.boards.size());
      Check(lists::DetailsLine(lists::WithTexts<std::string>(entry)) == lists::DetailsLine(whole.boards[at]));
    }
    ++at;
  }
  Check(reader.damage() == whole.damage);
  Check(read == (whole.damage.empty() ? lists::DetailsReader::Read::kEnd : lists::DetailsReader::Read::kDamaged));
  if (whole.damage.empty()) Check(at == whole.boards.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lists::DetailsText read = lists::ReadDetails(text);
  CheckReadInSteps(text, size > 0 ? data[0] % 7 + 1 : 1, read);
  if (!read.damage.empty()) {
    Check(read.boards.empty());
    return 0;
  }
  std::string again = lists::DetailsHeader();
  for (const lists::BoardDetails& board : read.boards) {
    Check(board.tries >= 0 && board.answers >= 0);
    again += lists::DetailsLine(board);
  }
  const lists::DetailsText reread = lists::ReadDetails(again);
  Check(reread.damage.empty() && reread.boards.size() == read.boards.size());
  for (std::size_t at = 0; at < read.boards.size(); ++at)
    Check(lists::DetailsLine(reread.boards[at]) == lists::DetailsLine(read.boards[at]));
  return 0;
}
