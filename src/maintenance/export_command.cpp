#include "maintenance/export_command.h"

#include <vector>

#include "lists/csv_export.h"
#include "lists/html_export.h"
#include "lists/json_export.h"
#include "lists/syncterm_export.h"
#include "maintenance/command_trouble.h"
#include "maintenance/list_companion.h"
#include "maintenance/list_conversion.h"
#include "maintenance/list_lock.h"
#include "maintenance/same_file.h"
#include "maintenance/work_file.h"
#include "platform/descriptor.h"
#include "session/jump.h"

namespace vinta::maintenance {
namespace {

using lists::kRecordBytes;

constexpr int kWritten = 0;
constexpr int kNotWritten = 1;

std::string ReadList(platform::FileSystem& files, const std::string& list) {
  const platform::OpenResult opened = files.Open(list, platform::Access::kRead, platform::Share::kDenyNone);
  if (!opened.ok()) throw CommandTrouble{Trouble(files, "cannot read", list, opened.system_error)};
  const platform::Descriptor input(opened.descriptor);
  return ReadOpen(files, input.get(), list);
}

// The details of each record, paired with the record's status mark.
std::vector<lists::ExportedBoard> BoardsOf(const std::string& records, const std::string& details_name,
                                           const std::optional<std::string>& details_text) {
  if (!details_text)
    throw CommandTrouble{details_name +
                         " is not there: the list was converted before its details were kept; "
                         "convert it again"};
  lists::DetailsText read = lists::ReadDetails(*details_text);
  const std::size_t count = records.size() / kRecordBytes;
  if (read.damage.empty() && read.boards.size() != count)
    read.damage = "holds " + std::to_string(read.boards.size()) + " boards for the list's " + std::to_string(count);
  if (!read.damage.empty()) throw CommandTrouble{details_name + ": " + read.damage};
  std::vector<lists::ExportedBoard> boards;
  boards.reserve(count);
  for (std::size_t number = 0; number < count; ++number)
    boards.push_back({std::move(read.boards[number]), records[number * kRecordBytes + kRecordBytes - 1]});
  return boards;
}

// The list and its details as one conversion or probe left them: both are put in
// place under the lock.
std::vector<lists::ExportedBoard> ReadBoards(platform::FileSystem& files, const std::string& list) {
  const std::string lock_name = CompanionPath(list, kListLockExtension);
  const platform::OpenResult locked = LockList(files, list);
  if (!locked.ok()) throw CommandTrouble{Trouble(files, "cannot lock", lock_name, locked.system_error)};
  const platform::Descriptor held_lock(locked.descriptor);
  const std::string details_name = CompanionPath(list, std::string(lists::kDetailsExtension));
  const std::string records = ReadList(files, list);
  return BoardsOf(records, details_name, ReadIfThere(files, details_name));
}

std::string Exported(ExportFormat format, const std::vector<lists::ExportedBoard>& boards, const std::string& list) {
  switch (format) {
    case ExportFormat::kSyncterm: return lists::SynctermExport(boards);
    case ExportFormat::kCsv: return lists::CsvExport(boards);
    case ExportFormat::kJson: return lists::JsonExport(boards);
    case ExportFormat::kHtml: return lists::HtmlExport(boards, "Boards of " + FileNameOf(list));
  }
  return {};
}

void RefuseOwnFiles(platform::FileSystem& files, const ExportRequest& request) {
  for (const std::string& own : {request.list, CompanionPath(request.list, std::string(lists::kDetailsExtension))})
    if (SameFile(files, own, request.output))
      throw CommandTrouble{request.output + " names " + own + ", which the export reads"};
}

}  // namespace

int RunExportCommand(platform::FileSystem& files, const ExportRequest& request, std::ostream& out,
                     std::ostream& problems) {
  try {
    RefuseOwnFiles(files, request);
    const std::vector<lists::ExportedBoard> boards = ReadBoards(files, request.list);
    WriteWholeList(files, request.output, Exported(request.format, boards, request.list));
    out << boards.size() << (boards.size() == 1 ? " board" : " boards") << " of " << request.list << " written to "
        << request.output << "\n";
    return kWritten;
  } catch (const CommandTrouble& trouble) {
    problems << "bbsvinta: " << trouble.why << "; nothing written\n";
  } catch (const session::Failure& failure) {
    problems << "bbsvinta: " << ConversionNotice(failure) << (failure.Reason.empty() ? "" : " (" + failure.Reason + ")")
             << "; nothing written\n";
  }
  return kNotWritten;
}

}  // namespace vinta::maintenance
