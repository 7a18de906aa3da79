/*
 * Ties each of the session's own places to the start_up function that runs it. The ways out of the
 * door carry the word "leaving"; the two returns to the menus carry nullptr in its stead.
 */
#include "session/session_places.h"

#include <array>

#include "session/start_up.h"

namespace vinta::session {
namespace {

constexpr std::array kPlaces = {
    PlaceRow{Place::kBackToMenu, nullptr, BackToMenu},
    PlaceRow{Place::kBackToMenuWithLine, nullptr, BackToMenuWithLine},
    PlaceRow{Place::kShowEpilogue, "leaving", ShowEpilogue},
    PlaceRow{Place::kLeaveDoor, "leaving", LeaveDoor},
    PlaceRow{Place::kReturnToBoard, "leaving", ReturnToBoard},
    PlaceRow{Place::kNoCarrierExit, "leaving", NoCarrierExit},
    PlaceRow{Place::kCarrierLost, "leaving", CarrierLost},
    PlaceRow{Place::kCloseAndEnd, "leaving", CloseAndEnd},
};

}  // namespace

PlaceRows SessionPlaces() { return kPlaces; }

}  // namespace vinta::session
