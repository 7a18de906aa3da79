/*
 * Lists the main menu and the command prompt with the functions that run them, both under the
 * label "menu".
 */
#include "menus/menu_places.h"

#include <array>

#include "menus/command_menu.h"

namespace vinta::menus {
namespace {

using session::Place;
using session::PlaceRow;

constexpr std::array kPlaces = {
    PlaceRow{Place::kMainMenu, "menu", MainMenu},
    PlaceRow{Place::kCommandPrompt, "menu", CommandPrompt},
};

}  // namespace

session::PlaceRows MenuPlaces() { return kPlaces; }

}  // namespace vinta::menus
