#include "features/listed_address.h"

#include <vector>

#include "features/listed_boards.h"
#include "machine/console.h"
#include "machine/control_bytes.h"
#include "search/catalog_files.h"
#include "search/catalog_lines.h"
#include "search/catalog_reader.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/sysop_report.h"
#include "session/text_file.h"
#include "sys/string_helpers.h"

namespace vinta::features {
namespace {

// The listing is taken all the same: the caller cannot mend the sysop's files,
// and a board he adds twice costs less than a board he cannot add.
void TellNotCompared(const session::Notices& notices, const std::string& trouble) {
  const std::string what = "a new listing's address not compared with";
  session::TellSysopOfNotice(notices.sysop_channel, notices.session, what, trouble);
  notices.console.Write(machine::Cp437Text(what + ": " + trouble) + session::CR + session::LF);
}

struct ListFile {
  std::string path;
  std::string name;
};

struct InternetLists {
  std::vector<ListFile> lists;
  std::string trouble;  // why the catalog could not be read to its end; empty when it was
};

// The searchable internet lists among the entries of the catalog that a caller
// can choose; those read before a failure of the catalog when it fails.
InternetLists InternetListsOfCatalog(session::Equipment& equipment, const std::string& select_dir) {
  InternetLists found;
  std::vector<ListFile>& lists = found.lists;
  if (!equipment.file_helpers.FileExists(search::kListCatalog)) return found;
  try {
    session::TextFile catalog(equipment.files, search::kListCatalog, session::Site::kListingAddressCheck,
                              platform::Share::kDenyNone, session::TextEncoding::kCp437OrUtf8);
    search::CatalogEntry entry;
    for (int read = 0; read < search::kMostCatalogEntries && !catalog.AtEnd(); ++read) {
      if (!search::ReadCatalogEntry(catalog, search::CatalogFormat::kLists, session::Site::kListingAddressCheck, entry))
        break;
      if (!search::TakeInternetMark(entry.name) || !search::IsSearchable(entry)) continue;
      sys::UpperCase(entry.name);
      lists.push_back({select_dir + entry.name, entry.name});
    }
  } catch (const session::Failure& failure) {
    found.trouble = session::FailureTrouble(equipment.files, failure);
  }
  return found;
}

}  // namespace

std::optional<Listing> ListingOfAddress(session::Equipment& equipment, const session::Notices& notices,
                                        std::string_view address) {
  const std::optional<lists::AddressKey> wanted = lists::AddressKeyOf(address);
  if (!wanted) return std::nullopt;
  std::optional<Listing> found;
  const auto finder = [&found, &wanted](const std::string& file) {
    return [&found, &wanted, file](const ListedBoard& board) {
      if (!lists::SameBoard(board.address, *wanted)) return true;
      found = Listing{std::string(board.name), file};
      return false;
    };
  };
  const std::string& database = notices.session.listing.DatabaseName;
  const std::string trouble = VisitDatabaseBoards(equipment.files, notices.config.AddDir + database, finder(database));
  if (!trouble.empty()) TellNotCompared(notices, trouble);
  if (found) return found;
  const InternetLists internet = InternetListsOfCatalog(equipment, notices.config.SelectDir);
  if (!internet.trouble.empty()) TellNotCompared(notices, internet.trouble);
  for (const ListFile& list : internet.lists) {
    const std::string list_trouble = VisitListBoards(equipment, list.path, finder(list.name));
    if (!list_trouble.empty()) TellNotCompared(notices, list_trouble);
    if (found) return found;
  }
  return std::nullopt;
}

}  // namespace vinta::features
