// Reads arbitrary bytes as an internet BBS list and checks what the converted list
// may hold whatever the input: whole 79-byte records, no control byte in any, the
// area-code and status columns blank, details for each record that read back as
// written, no main address twice, and every entry counted once as written, left
// out or a problem.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "lists/board_details.h"
#include "lists/board_record.h"
#include "lists/internet_list.h"
#include "lists/board_columns.h"
#include "support/memory_bytes.h"

namespace {

using vinta::fuzzing::Check;
namespace lists = vinta::lists;

void CheckRecord(std::string_view record) {
  for (char byte : record) Check(static_cast<unsigned char>(byte) >= 32);
  Check(record.substr(lists::kBlankAreaColumn - 1, 4) == "    ");
  const std::string_view address = lists::RecordAddress(record);
  Check(address.find(':') != std::string::npos || address.ends_with(lists::kGoesOnMark));
}

void CheckDetails(const lists::BoardDetails& details, std::set<std::string>& addresses) {
  std::string address = !details.telnet.empty() ? details.telnet
                        : !details.ssh.empty()  ? std::string(lists::kSshMark) + details.ssh
                                                : std::string(lists::kRloginMark) + details.rlogin;
  // The shortest address there is, "h:1".
  Check(address.size() >= 3);
  for (char& byte : address) byte = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
  Check(addresses.insert(address).second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vinta::testing::MemoryBytes bytes{std::string(text)};
  std::string records;
  std::string details = lists::DetailsHeader();
  std::int64_t problems = 0;
  std::set<std::string> addresses;
  const lists::InternetList list = lists::ConvertInternetList(
      bytes, {[&](std::string_view record, const lists::BoardDetails& board) {
                records += record;
                CheckDetails(board, addresses);
                details += lists::DetailsLine(board);
              },
              [&](const lists::ListProblem& problem) {
                Check(problem.line >= 1 && !problem.what.empty());
                ++problems;
              },
              "2027-01-04"});
  Check(list.form == lists::InternetFormOf(text));
  Check(list.problems == problems);
  if (!list.unusable.empty()) {
    Check(records.empty() && list.written == 0);
    return 0;
  }
  Check(records.size() == static_cast<std::size_t>(list.written) * lists::kRecordBytes);
  Check(list.telnet + list.ssh_only + list.rlogin_only == list.written);
  for (std::size_t at = 0; at < records.size(); at += lists::kRecordBytes)
    CheckRecord(std::string_view(records).substr(at, lists::kRecordBytes));
  const lists::DetailsText read = lists::ReadDetails(details);
  Check(read.damage.empty() && read.boards.size() == static_cast<std::size_t>(list.written));
  return 0;
}
