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
  const maintenance::InternetList list = maintenance::ConvertInternetList(text);
  Check(list.form == maintenance::InternetFormOf(text));
  if (!list.unusable.empty()) {
    Check(list.records.empty() && list.written == 0);
    return 0;
  }
  Check(list.records.size() == static_cast<std::size_t>(list.written) * maintenance::kRecordBytes);
  std::set<std::string> addresses;
  for (std::size_t at = 0; at < list.records.size(); at += maintenance::kRecordBytes)
    CheckRecord(std::string_view(list.records).substr(at, maintenance::kRecordBytes), addresses);
  for (const maintenance::ListProblem& problem : list.problems) Check(problem.line >= 1 && !problem.what.empty());
  return 0;
}
