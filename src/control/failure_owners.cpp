#include "control/failure_owners.h"

#include <array>

#include "features/download_failures.h"
#include "features/feature_log.h"
#include "features/listing_failures.h"
#include "menus/menu_failures.h"
#include "search/search_failures.h"
#include "session/session_failures.h"

namespace vinta::control {
namespace {

// Each owner answers only for its own sites, so their order does not matter.
constexpr std::array kOwners = {
    session::SessionFailureHandler,   menus::MenuFailureHandler,          search::SearchFailureHandler,
    features::DownloadFailureHandler, features::FeatureLogFailureHandler, features::ListingFailureHandler,
};

}  // namespace

session::FailureHandler OwnersFailureHandler(session::Site site) {
  for (const auto owner : kOwners)
    if (session::FailureHandler handler = owner(site)) return handler;
  return nullptr;
}

}  // namespace vinta::control
