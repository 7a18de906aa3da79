/*
 * Gives each failure site of the listing steps a handler that does its reporting first and leaves
 * for a prompt last, because the jump does not return. ListingFailureHandler finds the handler by
 * looking the site up in kRows.
 */
#include "features/listing_failures.h"

#include <array>
#include <string>

#include "features/caller_notices.h"
#include "search/catalog_files.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/sysop_report.h"

namespace vinta::features {
namespace {

using session::Door;
using session::Failure;
using session::FailureRow;
using session::LF;
using session::Place;
using session::Site;

[[noreturn]] void DatabaseCatalogUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, search::kDatabaseCatalog, session::FailureTrouble(door.equipment.files, failure));
}

// The file name comes from the failure, since the database is the caller's choice; the list prompt
// then lets him choose another.
[[noreturn]] void DatabaseUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorText(session::NoticesOf(door), failure.FileName,
                         session::FailureTrouble(door.equipment.files, failure));
  session::GoTo(Place::kListingListPrompt);
}

// Held by another node past the retries: the caller must know that his listing
// was not stored.
[[noreturn]] void ListingNotStored(Door& door, const Failure& failure) {
  session::TellLostWrite(session::SysopReportOf(door), failure);
  door.terminal.SayWrapped(session::kErrorColour, LF + ListingNotSavedText(door.session.CallerFirstName) + LF);
  session::GoTo(Place::kListingMenu);
}

// SaveListing logs only after the append has succeeded, so the listing is already stored here and
// the caller gets no notice of a loss.
[[noreturn]] void ListingLogLost(Door& door, const Failure& failure) {
  session::TellLostWrite(session::SysopReportOf(door), failure);
  session::GoTo(Place::kListingMenu);
}

// Both catalog sites share one handler; a site without a row gets nullptr.
constexpr std::array kRows = {
    FailureRow{Site::kDatabaseCatalogPage, DatabaseCatalogUnreadable},
    FailureRow{Site::kDatabaseCatalogLookup, DatabaseCatalogUnreadable},
    FailureRow{Site::kDatabaseReview, DatabaseUnreadable},
    FailureRow{Site::kListingAppend, ListingNotStored},
    FailureRow{Site::kListingLog, ListingLogLost},
};

}  // namespace

session::FailureHandler ListingFailureHandler(Site site) { return session::HandlerOf(kRows, site); }

}  // namespace vinta::features
