#include "features/caller_notices.h"

namespace vinta::features {

std::string TransferIncompleteText(std::string_view first_name, std::string_view file_name) {
  return "Sorry " + std::string(first_name) + ", the transfer of " + std::string(file_name) + " did not complete.";
}

std::string ListingNotSavedText(std::string_view first_name) {
  return "Sorry " + std::string(first_name) + ", your listing could not be saved - please try again later.";
}

std::string AddressUncheckedText(std::string_view reason) {
  return "Sorry, the address cannot be checked now: " + std::string(reason);
}

std::string AlreadyListedText(std::string_view board, std::string_view file) {
  return "Already listed as " + std::string(board) + " in " + std::string(file);
}

}  // namespace vinta::features
