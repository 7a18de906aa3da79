/*
 * Loads the board details kept beside an internet list and answers for single records from them.
 * ReadListDetails reads the companion file, checks that it has one board for each record of the
 * list, and leaves either the boards in Details or an explanation in DetailsLack. DetailsOfRecord
 * then uses the record number as an index into Details, and BoardHoldsText searches through it, so
 * both depend on that check.
 */
#include "search/list_details.h"

#include "search/companion_files.h"
#include "search/list_read_error.h"
#include "search/list_record.h"
#include "session/sysop_report.h"

namespace vinta::search {
namespace {

// A file's bytes; none when it cannot be opened, why in why_not.
std::optional<std::string> ReadWhole(platform::FileSystem& files, const std::string& name, std::string& why_not) {
  const platform::OpenResult opened = files.Open(name, platform::Access::kRead, platform::Share::kDenyNone);
  if (!opened.ok()) {
    // An empty reason stands for a file that is not there, which ReadListDetails treats as normal;
    // other failures carry a text and count as damage.
    why_not = opened.dos_error == platform::dos::kFileNotFound ? "" : session::ReasonText(opened.system_error);
    return std::nullopt;
  }
  platform::Descriptor input(opened.descriptor);
  const std::int64_t size = files.Size(input.get());
  // A negative size means failure, but a string cannot have a negative length, so it is taken as 0
  // here and reported after the read.
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
  const platform::ReadResult read = files.Read(input.get(), bytes.data(), bytes.size());
  if (size < 0 || read.dos_error != 0) {
    why_not = session::ReasonText(read.system_error);
    return std::nullopt;
  }
  // A read may return fewer bytes than the size promised; the unused zero bytes are cut off.
  bytes.resize(read.bytes);
  return bytes;
}

// The records of the list as its searches count them: a final fragment of half
// a record or more is one.
std::int64_t RecordsOf(platform::FileSystem& files, const std::string& list) {
  const platform::OpenResult opened = files.Open(list, platform::Access::kRead, platform::Share::kDenyNone);
  if (!opened.ok()) return -1;
  platform::Descriptor input(opened.descriptor);
  const std::int64_t size = files.Size(input.get());
  constexpr auto kRecord = static_cast<std::int64_t>(lists::kRecordBytes);
  // Adding half a record before the division rounds to the nearest whole: were a record 100 bytes,
  // 1049 bytes would give 10 records and 1050 would give 11.
  return size < 0 ? -1 : (size + kRecord / 2) / kRecord;
}

// Why details that are there cannot serve the list; empty when they can.
std::string DamageOf(const lists::DetailsText& read, std::int64_t records) {
  if (!read.damage.empty()) return read.damage;
  // A list that could not be measured has -1 records, which no board count equals, so its details
  // are refused.
  if (static_cast<std::int64_t>(read.boards.size()) == records) return "";
  return lists::DetailsCountDamage(read.boards.size(), records);
}

// Once a list: the sysop hears of the damage the first time its details are read.
void TellDamage(const session::SysopChannel& tell_sysop, session::DoorSession& session, platform::FileSystem& files,
                const std::string& name, const std::string& damage) {
  session::CurrentList& list = session.list;
  // Only the name of the last list told about is kept, so damage in another list in between makes
  // this one be told again.
  if (list.DetailsDamageTold == list.ListName) return;
  list.DetailsDamageTold = list.ListName;
  session::TellSysopOfNotice(tell_sysop, session, "cannot use the details", session::FileTrouble(files, name, damage));
}

}  // namespace

void ReadListDetails(platform::FileSystem& files, const session::SysopChannel& tell_sysop,
                     session::DoorSession& session, const session::NodeConfig& config) {
  session::CurrentList& list = session.list;
  // Cleared before any return, so the details of the list opened before cannot be taken for this
  // one's.
  list.Details.clear();
  list.DetailsLack.clear();
  if (!list.Internet) return;
  const std::string name = CompanionName(config, list, std::string(lists::kDetailsExtension));
  std::string why_not;
  const std::optional<std::string> text = ReadWhole(files, name, why_not);
  if (!text && why_not.empty()) {
    list.DetailsLack = "This list keeps no details of its boards beyond the line above.";
    return;
  }
  // A failed read becomes details without boards and with the reason as damage, so both kinds of
  // trouble take the same path below.
  lists::DetailsText read = text ? lists::ReadDetails(*text) : lists::DetailsText{{}, why_not};
  const std::string damage = DamageOf(read, RecordsOf(files, CurrentListPath(config, list)));
  if (!damage.empty()) {
    list.DetailsLack = "The details of this list's boards cannot be read; the line above is all there is.";
    TellDamage(tell_sysop, session, files, name, damage);
    return;
  }
  list.Details = std::move(read.boards);
}

const lists::BoardDetails* DetailsOfRecord(const session::CurrentList& list, const session::ListScanState& scan) {
  const std::vector<lists::BoardDetails>& details = list.Details;
  const std::int64_t number = session::RecordNumber(scan);
  // Also covers a list without details: the vector is empty and every number is out of range.
  if (number < 0 || number >= static_cast<std::int64_t>(details.size())) return nullptr;
  return &details[static_cast<std::size_t>(number)];
}

bool BoardHoldsText(const session::CurrentList& list, const session::ListScanState& scan, std::string_view text) {
  if (HoldsText(text, scan.Record)) return true;
  const lists::BoardDetails* details = DetailsOfRecord(list, scan);
  return details != nullptr && HoldsText(text, lists::SearchedText(*details));
}

}  // namespace vinta::search
