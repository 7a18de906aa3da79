#include "features/listing_save.h"

#include "session/event_log.h"
#include "session/share_retry.h"
#include "session/shared_texts.h"
#include "session/text_file.h"

namespace vinta::features {
namespace {

// What the log line names the board by, at least 12 characters: its phone number,
// or an internet board's address, never cut.
std::string ListedAs(const lists::ListingAnswers& answers) {
  std::string key = answers.internet ? answers.address : answers.phone;
  if (key.size() < 12) key.resize(12, ' ');
  return key;
}

}  // namespace

void SaveListing(session::Door& door, const lists::ListingAnswers& answers) {
  const session::LongerShareRetry longer(door.equipment.file_helpers, door.session);
  // The whole record goes in one write under an exclusive lock, so the records of
  // several nodes never interleave and only one of them can find the new database
  // empty and put the opening hyphen line first. Readers take no lock and go on
  // reading meanwhile.
  session::AppendLocked(door.equipment.files, door.config.AddDir + door.session.listing.DatabaseName,
                        lists::ListingRecordBytes(answers), session::Site::kListingAppend,
                        lists::kListingRule + session::CR + session::LF);
  session::LogEvent(session::EventLogOf(door), " Added BBS# " + ListedAs(answers), session::Site::kListingLog);
}

}  // namespace vinta::features
