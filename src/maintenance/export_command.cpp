#include "maintenance/export_command.h"

#include <memory>

#include "lists/csv_export.h"
#include "lists/details_reader.h"
#include "lists/html_export.h"
#include "lists/json_export.h"
#include "lists/syncterm_export.h"
#include "maintenance/command_trouble.h"
#include "maintenance/list_companion.h"
#include "maintenance/list_conversion.h"
#include "maintenance/list_lock.h"
#include "maintenance/list_marks.h"
#include "maintenance/same_file.h"
#include "maintenance/work_file.h"
#include "platform/descriptor.h"
#include "platform/file_byte_source.h"
#include "session/jump.h"

namespace vinta::maintenance {
namespace {

constexpr int kWritten = 0;
constexpr int kNotWritten = 1;

std::string DetailsName(const std::string& list) { return CompanionPath(list, std::string(lists::kDetailsExtension)); }

platform::Descriptor OpenDetails(platform::FileSystem& files, const std::string& name) {
  const platform::OpenResult opened = files.Open(name, platform::Access::kRead, platform::Share::kDenyNone);
  if (opened.dos_error == platform::dos::kFileNotFound)
    throw CommandTrouble{name +
                         " is not there: the list was converted before its details were kept; "
                         "convert it again"};
  if (!opened.ok()) throw CommandTrouble{Trouble(files, "cannot read", name, opened.system_error)};
  return platform::Descriptor(opened.descriptor);
}

// The details of the list's records, one entry for each record in turn, read
// beside the list's marks.
class ListDetails {
 public:
  ListDetails(platform::FileSystem& files, std::string name)
      : files_(files), name_(std::move(name)), input_(OpenDetails(files, name_)), bytes_(files, input_.get()) {}

  // The next entry; false when the details have ended.
  bool Next(lists::DetailsView& entry) {
    switch (reader_.Next(entry)) {
      case lists::DetailsReader::Read::kEntry: return true;
      case lists::DetailsReader::Read::kEnd: return false;
      case lists::DetailsReader::Read::kDamaged: throw CommandTrouble{name_ + ": " + reader_.damage()};
      case lists::DetailsReader::Read::kFailed: break;
    }
    throw CommandTrouble{Trouble(files_, "cannot read", name_, bytes_.error())};
  }

  // After the list's last record: details that go on are damaged all the same
  // when a line of them is, else of another number of boards.
  void End(std::size_t records) {
    lists::DetailsView rest;
    while (Next(rest)) {
    }
    if (reader_.entries() != records)
      throw CommandTrouble{name_ + ": " +
                           lists::DetailsCountDamage(reader_.entries(), static_cast<std::int64_t>(records))};
  }

 private:
  const platform::FileSystem& files_;
  std::string name_;
  platform::Descriptor input_;
  platform::FileByteSource bytes_;
  lists::DetailsReader reader_{bytes_};
};

std::unique_ptr<lists::ExportForm> FormOf(ExportFormat format, const std::string& list) {
  switch (format) {
    case ExportFormat::kSyncterm: return std::make_unique<lists::SynctermForm>();
    case ExportFormat::kCsv: return std::make_unique<lists::CsvForm>();
    case ExportFormat::kJson: return std::make_unique<lists::JsonForm>();
    case ExportFormat::kHtml: break;
  }
  return std::make_unique<lists::HtmlForm>("Boards of " + FileNameOf(list));
}

// Writes each board as its record and its details are read, so that no more
// than a block of the list, of its details and of the output is ever held. The
// list and its details are read under the lock, as one conversion or probe put
// them in place; the lock is held until the output is in place too.
std::size_t WriteExport(platform::FileSystem& files, const ExportRequest& request, const lists::ExportForm& form) {
  const std::string lock_name = CompanionPath(request.list, kListLockExtension);
  const platform::OpenResult locked = LockList(files, request.list);
  if (!locked.ok()) throw CommandTrouble{Trouble(files, "cannot lock", lock_name, locked.system_error)};
  const platform::Descriptor held_lock(locked.descriptor);
  ListMarks marks(files, request.list);
  ListDetails details(files, DetailsName(request.list));
  ListWriter writer(files, request.output);
  const std::size_t records = marks.records();
  writer.AddWith([&](std::string& block) { form.AppendHead(block, records); });
  lists::ExportedView board;
  for (std::size_t index = 0; index < records; ++index) {
    board.status = marks.Next();
    if (!details.Next(board.details)) break;
    writer.AddWith([&](std::string& block) { form.AppendBoard(block, board, index); });
  }
  details.End(records);
  writer.AddWith([&](std::string& block) { form.AppendTail(block, records); });
  writer.Complete();
  return records;
}

void RefuseOwnFiles(platform::FileSystem& files, const ExportRequest& request) {
  for (const std::string& own : {request.list, DetailsName(request.list)})
    if (SameFile(files, own, request.output))
      throw CommandTrouble{request.output + " names " + own + ", which the export reads"};
}

}  // namespace

int RunExportCommand(platform::FileSystem& files, const ExportRequest& request, std::ostream& out,
                     std::ostream& problems) {
  try {
    RefuseOwnFiles(files, request);
    const std::size_t boards = WriteExport(files, request, *FormOf(request.format, request.list));
    out << boards << (boards == 1 ? " board" : " boards") << " of " << request.list << " written to " << request.output
        << "\n";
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
