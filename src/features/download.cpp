#include "features/download.h"

#include <optional>
#include <string>

#include "features/download_estimate.h"
#include "features/protocol_menu.h"
#include "features/transfer.h"
#include "features/transfer_command.h"
#include "search/catalog_files.h"
#include "search/catalog_page.h"
#include "search/choice_catalog.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/session_clock.h"
#include "session/shared_texts.h"
#include "session/sysop_report.h"
#include "sys/file_helpers.h"
#include "sys/string_helpers.h"

namespace vinta::features {
namespace {

using session::Door;
using session::GoTo;
using session::LF;
using session::Place;

constexpr std::size_t kNameWidth = 12;

// The file the caller chose, with its size and estimate.
struct ChosenFile {
  std::string name;  // as the catalog gives it, blanks trimmed
  std::string path;  // the download directory and the name
  double size = 0;
  DownloadEstimate estimate;
};

// The first 12 characters of a catalog line without their blanks.
std::string FileNameOf(const std::string& line) { return sys::Trimmed(line.substr(0, kNameWidth)); }

// After a notice the caller is back at the catalog prompt, which offers " (L)ist,".
[[noreturn]] void NoticeGiven(session::CatalogPages& catalog) {
  search::OfferRelist(catalog);
  GoTo(Place::kDownloadCatalogPrompt);
}

// The size from the file's directory entry; false when there is none. DOS held it
// in 32 bits, but no file of even 64 MB is ever shown: the session's 546 minutes
// at the fastest rate do not reach it, and a larger file is refused for its time.
std::optional<double> FindSize(sys::FileHelpers& helpers, const std::string& path) {
  const sys::FoundEntry entry = helpers.FindFirst(path, 0);
  if (!entry.found()) return std::nullopt;
  return static_cast<double>(entry.size);
}

ChosenFile CheckFile(const session::Notices& notices, sys::FileHelpers& helpers, const session::SessionClock& clock,
                     session::CatalogPages& catalog, const std::string& name) {
  ChosenFile file;
  file.name = name;
  file.path = notices.config.DownloadDir + name;
  const std::optional<double> size = helpers.FileExists(file.path) ? FindSize(helpers, file.path) : std::nullopt;
  if (!size) {
    session::MissingFileNotice(notices, file.path);
    NoticeGiven(catalog);
  }
  file.size = *size;
  file.estimate = EstimateDownload(file.size, -notices.session.RateCode);
  if (MinutesNeeded(file.estimate) > session::MinutesLeft(clock)) {
    notices.terminal.Say(session::kErrorColour, LF + "Sorry " + notices.session.CallerFirstName +
                                                    ", not enough time left for that file." + LF);
    NoticeGiven(catalog);
  }
  return file;
}

void ShowFileLine(session::CallerTerminal& terminal, const ChosenFile& file) {
  terminal.Say(session::kPromptColour, LF + FileSelectedText(file.name, file.size, file.estimate) + LF);
}

// The program gets the file's full path with its real spelling on this system (the
// door has upper-cased the directory, which the file system need not have): a
// program or a wrapper script that changes directory still finds it.
std::string CommandFor(const session::NodeConfig& config, const session::DoorSession& session,
                       const platform::FileSystem& files, const std::string& command_line, const ChosenFile& file) {
  return BuildTransferCommand(command_line, PortDigit(config.ComPort), SpeedDigits(session.SpeedText),
                              files.Resolve(file.path));
}

[[noreturn]] void OfferProtocols(Door& door, const ChosenFile& file) {
  for (;;) {
    if (std::string why_not; !door.Exists(kProtocolFile, why_not))
      session::ReadErrorNotice(door, kProtocolFile, session::FileTrouble(door.equipment.files, kProtocolFile, why_not));
    ShowFileLine(door.terminal, file);
    ShowProtocolMenu(door.terminal, door.equipment.files);
    std::string answer = AskForProtocol(door.terminal);
    if (answer.size() > 1) continue;
    if (answer == "A") GoTo(Place::kDownloadCommand);
    std::optional<std::string> command_line = FindProtocolCommand(door.equipment.files, answer.front());
    if (command_line)
      RunTransfer(door, file.name, CommandFor(door.config, door.session, door.equipment.files, *command_line, file));
  }
}

// The caller chose entry ChosenNumber of the catalog: the file, its checks, the
// protocol menu and the transfer.
[[noreturn]] void ChooseDownload(Door& door) {
  search::CatalogEntry entry;
  switch (search::FindCatalogEntry(door, search::kDownloadCatalog, search::CatalogFormat::kDownloads,
                                   session::Site::kDownloadLookup, entry)) {
    case search::Lookup::kCatalogEnded: GoTo(Place::kDownloadCommand);
    case search::Lookup::kEntryEnded: GoTo(Place::kDownloadCatalogPrompt);
    case search::Lookup::kFound: break;
  }
  door.CloseWorkFile();
  OfferProtocols(door, CheckFile(session::NoticesOf(door), door.equipment.file_helpers, session::ClockOf(door),
                                 door.session.catalog, FileNameOf(entry.name)));
}

const search::ChoiceCatalog kDownloads{.file = search::kDownloadCatalog,
                                       .format = search::CatalogFormat::kDownloads,
                                       .verb = "download,",
                                       .prompt = Place::kDownloadCatalogPrompt,
                                       .restart = Place::kDownloadCommand,
                                       .choose = ChooseDownload};

}  // namespace

void DownloadCommand(Door& door, session::PlaceEntry) {
  session::RequireFeature(session::NoticesOf(door), door.config.DownloadEnabled, "[D]ownload");
  search::ShowChoiceCatalog(door, kDownloads);
}

void DownloadCatalogPrompt(Door& door, session::PlaceEntry) { search::ChoiceCatalogPrompt(door, kDownloads); }

}  // namespace vinta::features
