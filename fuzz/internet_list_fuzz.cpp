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
#include "maintenance/board_record.h"
#include "maintenance/internet_list.h"
#include "maintenance/list_converter.h"
#include "support/memory_bytes.h"

namespace {

using vinta::fuzzing::Check;
namespace maintenance = vinta::maintenance;

void CheckRecord(std::string_view record, std::set<std::string>& addresses) {
  for (char byte : record) Check(static_cast<unsigned char>(byte) >= 32);
  Check(record.substr(maintenance::kBlankAreaColumn - 1, 4) == "    ");
  std::string address(record.substr(maintenance::kAddressColumn - 1, maintenance::kAddressWidth));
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
  const maintenance::InternetList list = maintenance::ConvertInternetList(
      bytes, "FUZZ.LST",
      {[&](std::string_view record) { records += record; },
       [&](const maintenance::ListProblem& problem) {
         Check(problem.line >= 1 && !problem.what.empty());
         ++problems;
       }});
  Check(list.form == maintenance::InternetFormOf(text));
  Check(list.problems == problems);
  if (!list.unusable.empty()) {
    Check(records.empty() && list.written == 0);
    return 0;
  }
  Check(records.size() == static_cast<std::size_t>(list.written) * maintenance::kRecordBytes);
  std::set<std::string> addresses;
  for (std::size_t at = 0; at < records.size(); at += maintenance::kRecordBytes)
    CheckRecord(std::string_view(records).substr(at, maintenance::kRecordBytes), addresses);
  return 0;
}
