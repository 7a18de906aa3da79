#include "search/header_lookup.h"

#include <memory>

#include "search/catalog_page.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "sys/string_helpers.h"

namespace vinta::search {
namespace {

using session::Door;

const std::string kHeaderFile = "VINTA.HED";

// Entries are a name, the title line, and one more item that is not used. An
// empty name or the end of the file ends the search.
std::string FindHeader(session::TextFile& file, const std::string& list_name) {
  while (!file.AtEnd()) {
    std::string name = file.ReadItem(session::Site::kHeaderFile);
    if (name.empty()) break;
    std::string header = file.ReadRestOfLine(session::Site::kHeaderFile);
    sys::UpperCase(name);
    if (name == list_name) return header;
    file.ReadItem(session::Site::kHeaderFile);
  }
  return kHeaderNotFound;
}

void UseHeader(Door& door, const std::string& header) {
  door.session.list.HeaderText = session::LF + header;
  door.CloseHeaderFile();
}

}  // namespace

void HeaderLookup(Door& door) {
  if (!door.Exists(kHeaderFile)) {
    session::MissingFileNotice(session::NoticesOf(door), kHeaderFile);
    OfferRelist(door.session.catalog);
    session::GoTo(session::Place::kCatalogPrompt);
  }
  std::string header;
  try {
    door.CloseHeaderFile();
    door.header_file =
        std::make_unique<session::TextFile>(door.equipment.files, kHeaderFile, session::Site::kHeaderFile,
                                            platform::Share::kDenyNone, session::TextEncoding::kCp437OrUtf8);
    header = FindHeader(*door.header_file, door.session.list.ListName);
  } catch (const session::Failure&) {
    // A header file that cannot be read counts as one without the list's entry.
    header = kHeaderNotFound;
  }
  UseHeader(door, header);
}

void UseHeaderNotFound(Door& door) { UseHeader(door, kHeaderNotFound); }

}  // namespace vinta::search
