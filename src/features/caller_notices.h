// The door's own notices to the caller that carry what the caller, his drop file
// or the system gave: sent through session::SayWrapped, as those make them any width.
#pragma once

#include <string>
#include <string_view>

namespace vinta::features {

// A download whose transfer program did not end well.
std::string TransferIncompleteText(std::string_view first_name, std::string_view file_name);
// A listing that another node kept locked past the retries.
std::string ListingNotSavedText(std::string_view first_name);
// A listing's address that the system could not compare with its own addresses.
std::string AddressUncheckedText(std::string_view reason);
// A listing's address whose board a user database or a list holds already.
std::string AlreadyListedText(std::string_view board, std::string_view file);

}  // namespace vinta::features
