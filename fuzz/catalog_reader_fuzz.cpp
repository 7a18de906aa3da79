// Reads arbitrary file bytes as each kind of catalog and as the protocol file,
// entry after entry, as the catalog screens do: up to 99 entries or until an entry ends the catalog. Reading
// may fail only as the door's file reads fail (a Failure, which the door reports),
// and an entry that is read never begins with what ends a catalog.
#include <cstddef>
#include <cstdint>

#include "features/protocol_menu.h"
#include "fuzz_check.h"
#include "search/catalog_reader.h"
#include "session/jump.h"
#include "session/text_file.h"
#include "support/board_files.h"

namespace {

using vinta::fuzzing::Check;
using vinta::search::CatalogFormat;

void ReadCatalog(vinta::platform::FileSystem& files, CatalogFormat format) {
  constexpr vinta::session::Site kSite = vinta::session::Site::kCatalogPage;
  vinta::session::TextFile file(files, "C:\\INPUT", kSite);
  vinta::search::CatalogEntry entry;
  try {
    for (int entries = 0; entries < 99 && !file.AtEnd(); ++entries) {
      if (!vinta::search::ReadCatalogEntry(file, format, kSite, entry)) return;
      Check(!vinta::search::EndsCatalog(format == CatalogFormat::kLists ? entry.area_column : entry.name));
      if (format == CatalogFormat::kDownloads) Check(entry.description == entry.name);
      vinta::search::IsSearchable(entry);
    }
  } catch (const vinta::session::Failure& failure) {
    Check(failure.SiteNumber == kSite);
  }
}

// The protocol file, record by record, as the protocol menu reads it.
void ReadProtocols(vinta::platform::FileSystem& files) {
  constexpr vinta::session::Site kSite = vinta::session::Site::kProtocolMenu;
  vinta::session::TextFile file(files, "C:\\INPUT", kSite);
  vinta::features::ProtocolRecord record;
  try {
    while (vinta::features::ReadProtocolRecord(file, kSite, record)) {
    }
  } catch (const vinta::session::Failure& failure) {
    Check(failure.SiteNumber == kSite);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vinta::testing::BoardFiles board;
  board.dir.Write("INPUT", std::string_view(reinterpret_cast<const char*>(data), size));
  for (CatalogFormat format : {CatalogFormat::kLists, CatalogFormat::kDownloads, CatalogFormat::kNamed})
    ReadCatalog(board.files, format);
  ReadProtocols(board.files);
  return 0;
}
