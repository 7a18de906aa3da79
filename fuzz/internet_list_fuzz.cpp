// Reads arbitrary bytes as an internet BBS list and checks what the converted list
// may hold whatever the input: whole 79-byte records, no control byte in any, the
// area-code and status columns blank, no host and port twice, and every entry
// counted once as written, left out or a problem.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "lists/board_record.h"
#include "lists/internet_list.h"
#include "lists/board_columns.h"
#include "support/memory_bytes.h"

namespace {

using vinta::fuzzing::Check;
namespace lists = vinta::lists;

void CheckRecord(std::string_view record, std::set<std::string>& addresses) {
  for (char byte : record) Check(static_cast<unsigned char>(byte) >= 32);
  Check(record.substr(lists::kBlankAreaColumn - 1, 4) == "    ");
  std::string address(record.substr(lists::kAddressColumn - 1, lists::kAddressWidth));
  address.erase(address.find_last_not_of(' ') + 1);
  Check(address.find(':') != std::string::npos);
  for (char& byte : address) byte = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
  Check(addresses.insert(address).second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vinta::testing::MemoryBytes bytes{std::string(text)};
  std::string records;
  std::int64_t problems = 0;
  const lists::InternetList list = lists::ConvertInternetList(
      bytes, {[&](std::string_view record) { records += record; },
       [&](const lists::ListProblem& problem) {
         Check(problem.line >= 1 && !problem.what.empty());
         ++problems;
       }});
  Check(list.form == lists::InternetFormOf(text));
  Check(list.problems == problems);
  if (!list.unusable.empty()) {
    Check(records.empty() && list.written == 0);
    return 0;
  }
  Check(records.size() == static_cast<std::size_t>(list.written) * lists::kRecordBytes);
  std::set<std::string> addresses;
  for (std::size_t at = 0; at < records.size(); at += lists::kRecordBytes)
    CheckRecord(std::string_view(records).substr(at, lists::kRecordBytes), addresses);
  return 0;
}
