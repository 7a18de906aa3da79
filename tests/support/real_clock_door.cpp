/*
 * Wires a door to a real clock and real files, with fakes for line, keyboard and signals, and
 * supplies the caller and listing data that tell concurrent doors apart.
 */
#include "support/real_clock_door.h"

namespace vinta::testing {

RealClockDoor::RealClockDoor(const std::string& board)
    : board_(board),
      files_(clock_, [this](const char* name) -> const char* {
        // The pointer leads into board_, so it holds as long as this object does; other names
        // count as unset.
        return std::string(name) == "VINTA_DRIVE_C" ? board_.c_str() : nullptr;
      }, board),
      helpers_(files_),
      console_(video_),
      port_(line_.Opener(), clock_, signals_),
      equipment_{clock_, files_, helpers_, video_, console_, keyboard_, port_, wait_, signals_, {}, {}},
      door_(equipment_) {}

void RealClockDoor::CallerAddsListings(const std::string& first_name, int number) {
  door_.session.ShareLoaded = true;
  door_.session.CallerFirstName = first_name;
  door_.session.CallerLastName = std::to_string(number);
  door_.session.listing.DatabaseName = "NODES.USR";
}

lists::ListingAnswers RealClockDoor::NumberedListing(const std::string& first_name, int number, int n) {
  lists::ListingAnswers answers;
  // For number 2 and n 5 this gives 203-555-1005, with a comment of sixty c's.
  answers.phone = std::to_string(201 + number) + "-555-" + std::to_string(1000 + n);
  answers.name = first_name + " " + std::to_string(number) + " board " + std::to_string(n);
  answers.comment = std::string(60, static_cast<char>('a' + number));
  return answers;
}

}  // namespace vinta::testing
