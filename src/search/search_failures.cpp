/*
 * Maps each step of the searches that can fail on a file to the function that answers the failure.
 * SearchFailureHandler picks the row by its site. The handlers word a notice for the caller from
 * the failure and then leave by a jump, except the one for the header file, which returns so that
 * the work goes on without column titles from the file.
 */
#include "search/search_failures.h"

#include <array>

#include "search/catalog_files.h"
#include "search/header_lookup.h"
#include "search/list_read_error.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/sysop_report.h"

namespace vinta::search {
namespace {

using session::Door;
using session::Failure;
using session::FailureRow;
using session::LF;
using session::Site;

// Either companion may have failed, so the notice names both and does not use failure.FileName.
[[noreturn]] void CompanionUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, "VINTA.SYM/VINTA.INF", session::FailureTrouble(door.equipment.files, failure));
}

// The one handler here not marked noreturn: a list can still be searched without its header.
void HeaderUnreadable(Door& door, const Failure&) { UseHeaderNotFound(door); }

[[noreturn]] void AdCatalogUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, kAdCatalog, session::FailureTrouble(door.equipment.files, failure));
}

[[noreturn]] void AdUnreadable(Door& door, const Failure& failure) {
  door.terminal.Say(session::kErrorColour, LF + door.session.CallerFirstName + ", Error reading " + failure.FileName +
                                               " Please tell " + door.config.SysopName + LF);
  // The report to the sysop has to come before GoTo, since nothing after the jump runs.
  session::TellSysopOfNotice(door.equipment.tell_sysop, door.session, "cannot read",
                             session::FailureTrouble(door.equipment.files, failure));
  session::GoTo(session::Place::kAdViewer);
}

// A page may be the lists' or the downloads': the notice names the catalog read.
[[noreturn]] void CatalogPageUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, failure.FileName, session::FailureTrouble(door.equipment.files, failure));
}

[[noreturn]] void ListCatalogUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, kListCatalog, session::FailureTrouble(door.equipment.files, failure));
}

// Goes through ListReadError with the catalog's state, as the search menu does when the list
// cannot be opened.
[[noreturn]] void PlainListUnreadable(Door& door, const Failure& failure) {
  ListReadError(session::NoticesOf(door), door.session.catalog, failure.FileName,
                session::FailureTrouble(door.equipment.files, failure));
}

// Both advertisement catalog sites share one handler. The list catalog's two do not: a page names
// the file that failed, while a lookup names kListCatalog.
constexpr std::array kRows = {
    FailureRow{Site::kCompanionFile, CompanionUnreadable},
    FailureRow{Site::kHeaderFile, HeaderUnreadable},
    FailureRow{Site::kAdCatalogPage, AdCatalogUnreadable},
    FailureRow{Site::kAdCatalogLookup, AdCatalogUnreadable},
    FailureRow{Site::kPlainAd, AdUnreadable},
    FailureRow{Site::kCatalogPage, CatalogPageUnreadable},
    FailureRow{Site::kCatalogLookup, ListCatalogUnreadable},
    FailureRow{Site::kPlainList, PlainListUnreadable},
};

}  // namespace

session::FailureHandler SearchFailureHandler(Site site) { return session::HandlerOf(kRows, site); }

}  // namespace vinta::search
