// Reads arbitrary bytes as an internet list's details and checks that whatever
// it takes reads back the same once written again, and that damaged details give
// no boards at all, so that none is shown as another record's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "lists/board_details.h"

namespace {

using vinta::fuzzing::Check;
namespace lists = vinta::lists;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lists::DetailsText read = lists::ReadDetails(text);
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
