/*
 * Ties each place of the features to the function that runs it, in one constant table that
 * FeaturePlaces hands out.
 */
#include "features/feature_places.h"

#include <array>

#include "features/board_card.h"
#include "features/board_connect.h"
#include "features/download.h"
#include "features/listing_catalog.h"

namespace vinta::features {
namespace {

using session::Place;
using session::PlaceRow;

// GoTo names a place, not a function, so a new prompt or command of a feature needs its own row
// here to be run.
constexpr std::array kPlaces = {
    PlaceRow{Place::kDownloadCatalogPrompt, "download", DownloadCatalogPrompt},
    PlaceRow{Place::kDownloadCommand, "download", DownloadCommand},
    PlaceRow{Place::kBoardConnect, "connect", BoardConnect},
    PlaceRow{Place::kBoardInfo, "search", BoardInfo},
    PlaceRow{Place::kAddListing, "listing", AddListing},
    PlaceRow{Place::kListingListPrompt, "listing", ListingListPrompt},
    PlaceRow{Place::kListingDatabasePrompt, "listing", ListingDatabasePrompt},
    PlaceRow{Place::kListingMenu, "listing", ListingMenu},
};

}  // namespace

session::PlaceRows FeaturePlaces() { return kPlaces; }

}  // namespace vinta::features
