#include "features/listing_save.h"

#include "session/event_log.h"
#include "session/shared_texts.h"
#include "session/text_file.h"
#include "sys/file_helpers.h"

namespace vinta::features {
void SaveListing(session::Door& door, const ListingAnswers& answers) {
  sys::FileHelpers& helpers = door.machine.file_helpers;
  if (door.session.ShareLoaded) helpers.SetShareRetry(8, 3);
  // The whole record goes in one write under an exclusive lock, so the records of
  // several nodes never interleave and only one of them can find the new database
  // empty and put the opening hyphen line first. Readers take no lock and go on
  // reading meanwhile.
  session::AppendLocked(door.machine.files, door.config.AddDir + door.session.listing.DatabaseName,
                        ListingRecordBytes(answers), session::Site::kListingAppend,
                        kListingRule + session::CR + session::LF);
  std::string phone = answers.phone;
  phone.resize(12, ' ');
  session::LogEvent(door, " Added BBS# " + phone, session::Site::kListingLog);
  if (door.session.ShareLoaded) helpers.SetShareRetry(3, 1);
}

}  // namespace vinta::features
