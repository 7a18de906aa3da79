/*
 * Lists the places that belong to the searches, so that a jump to one of them, such as kAdViewer,
 * reaches the function that runs it.
 */
#include "search/search_places.h"

#include <array>

#include "search/ad_viewer.h"
#include "search/list_chooser.h"
#include "search/search_menu.h"

namespace vinta::search {
namespace {

using session::Place;
using session::PlaceRow;

// Each row joins a place, a label and its function; the catalog's places share the label "search".
constexpr std::array kPlaces = {
    PlaceRow{Place::kSearchMenu, "search", SearchMenu},     PlaceRow{Place::kChosenListMenu, "search", ChosenListMenu},
    PlaceRow{Place::kListChooser, "search", ListChooser},   PlaceRow{Place::kCatalogPrompt, "search", CatalogPrompt},
    PlaceRow{Place::kAdViewer, "advertisements", AdViewer}, PlaceRow{Place::kAdPrompt, "advertisements", AdPrompt},
    PlaceRow{Place::kAdMenu, "advertisements", AdMenu},
};

}  // namespace

session::PlaceRows SearchPlaces() { return kPlaces; }

}  // namespace vinta::search
