/*
 * Reads the boards of two kinds of file and hands each one with a usable address to a visit
 * function, which returns false to stop. VisitListBoards scans a list's records by their columns
 * through a DOS handle; VisitDatabaseBoards feeds lines to a DatabaseReader, which calls back into
 * VisitingSink. Both return a fault worded by FileFault when reading fails, and the same empty
 * text for a full reading and for a stop, so a caller that must tell these apart keeps its own
 * note.
 */
#include "features/listed_boards.h"

#include <memory>

#include "lists/board_record.h"
#include "lists/internet_database.h"
#include "machine/capped_lines.h"
#include "platform/descriptor.h"
#include "platform/file_byte_source.h"
#include "search/list_record.h"
#include "search/list_scan.h"
#include "session/sysop_report.h"
#include "session/text_file.h"
#include "sys/file_helpers.h"

namespace vinta::features {
namespace {

std::string FileFault(const platform::FileSystem& files, const std::string& path, std::int16_t error_number,
                      const std::string& reason) {
  return session::FileTrouble(files, path, reason) + ": " + session::ErrorMeaning(error_number);
}

// The list's DOS handle, closed however the reading ends.
class OpenList {
 public:
  explicit OpenList(sys::FileHelpers& helpers) : helpers_(helpers) {}
  ~OpenList() { helpers_.DosClose(handle); }
  OpenList(const OpenList&) = delete;
  OpenList& operator=(const OpenList&) = delete;
  sys::DosHandle handle;

 private:
  sys::FileHelpers& helpers_;
};

// True means go on, so a record without a usable address does not end the scan. The name is a view
// that holds only during the call: a visit that keeps it must copy it.
bool VisitRecord(std::string_view record, const BoardVisit& visit) {
  const std::optional<lists::AddressKey> address = lists::AddressKeyOf(lists::RecordAddress(record));
  if (!address) return true;
  return visit({lists::Trimmed(search::FieldAt(record, lists::kNameColumn, lists::kNameWidth)), *address});
}

// The database's boards as its reader finds them, until visit stops; the
// listings it leaves out are no boards to compare with.
class VisitingSink : public lists::BoardSink {
 public:
  explicit VisitingSink(const BoardVisit& visit) : visit_(visit) {}
  void Board(const lists::InternetBoard& board) override {
    // Once visit has said false it is not called again, even if the reader reports another board
    // before the loop looks at going_on.
    if (going_on) going_on = visit_({board.name, {board.host, board.port}});
  }
  void Problem(const lists::ListProblem& /*problem*/) override {}
  void NotTelnet() override {}
  void Unusable(std::string /*why*/) override {}
  bool going_on = true;

 private:
  const BoardVisit& visit_;
};

}  // namespace

std::string VisitListBoards(session::Equipment& equipment, const std::string& path, const BoardVisit& visit) {
  // A missing list is a fault here, while VisitDatabaseBoards takes a missing file for an empty
  // one.
  if (const sys::Existence existence = equipment.file_helpers.FileExistence(path); !existence.exists)
    return FileFault(equipment.files, path, session::error::kFileNotFound, session::ReasonText(existence.why_not));
  sys::FileHelpers& helpers = equipment.file_helpers;
  // Declared before the scan that reads through its handle, so the handle is closed only after the
  // scan is gone.
  OpenList list(helpers);
  // Only read, and never long: another node's writer is not held up.
  const sys::OpenedHandle opened = helpers.DosOpen(path, platform::Access::kRead, platform::Share::kDenyNone);
  if (opened.error != sys::DosError::kNone)
    return FileFault(equipment.files, path, session::ErrorForDosCode(sys::DosCode(opened.error)), "");
  list.handle = opened.handle;
  const auto state = std::make_unique<session::ListScanState>();
  search::ListScan scan(helpers, list.handle, *state);
  scan.Prepare();
  for (;;) {
    switch (scan.Next()) {
      case search::ScanResult::kRecord:
        if (!VisitRecord(state->Record, visit)) return "";
        break;
      case search::ScanResult::kEnd: return "";
      case search::ScanResult::kReadError: return FileFault(equipment.files, path, session::error::kDeviceIo, "");
    }
  }
}

std::string VisitDatabaseBoards(const platform::FileSystem& files, const std::string& path, const BoardVisit& visit) {
  const platform::OpenResult opened = files.Open(path, platform::Access::kRead, platform::Share::kDenyNone);
  // Only this error means an empty database; any other failure to open is reported.
  if (!opened.ok() && opened.dos_error == platform::dos::kFileNotFound) return "";
  if (!opened.ok())
    return FileFault(files, path, session::ErrorForDosCode(opened.dos_error), session::ReasonText(opened.system_error));
  const platform::Descriptor database(opened.descriptor);
  platform::FileByteSource bytes(files, database.get());
  machine::CappedLines lines(bytes, lists::kListLineCap);
  VisitingSink sink(visit);
  lists::DatabaseReader reader(sink);
  std::string line;
  while (sink.going_on) {
    switch (lines.Next(line)) {
      case machine::LineRead::kLine: reader.Line(line, lines.number()); break;
      case machine::LineRead::kTooLong: reader.LongLine(line, lines.number()); break;
      case machine::LineRead::kFailed: return FileFault(files, path, session::error::kDeviceIo, "");
      // The reader is told of the end only when the file really ends; after a stop the loop is
      // left without it.
      case machine::LineRead::kEnd: reader.End(); return "";
    }
  }
  return "";
}

}  // namespace vinta::features
