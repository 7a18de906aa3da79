/*
 * Shows the chosen database line by line from the add-listing directory. ReviewDatabase counts
 * lines down to a pause, and ReviewPause's answer restarts the count, switches pausing off or ends
 * the review. The work file is closed before each jump to the listing menu, since the jump does
 * not return.
 */
#include "features/listing_review.h"

#include "features/listing_keys.h"
#include "lists/listing_record.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"

namespace vinta::features {
namespace {

using session::Door;
using session::GoTo;
using session::Place;

constexpr int kFirstPage = 21;
// One less than the first page, because a continued page starts with the hyphen line that
// ReviewPause prints: 1 + 20 = 21.
constexpr int kLaterPages = 20;

enum class PauseAnswer { kGoOn, kStop, kNonStop };

// The review's own pause: the general paging is off while it runs.
PauseAnswer ReviewPause(session::CallerTerminal& terminal) {
  for (;;) {
    terminal.Prompt(session::kPromptColour, "More [Y]es,(N)o,(NS) - (K)eys ");
    const std::string answer = terminal.Ask();
    if (answer.empty() || answer == "Y") {
      terminal.ClearScreen();
      terminal.Say(session::kMenuColour, lists::kListingRule);
      return PauseAnswer::kGoOn;
    }
    if (answer == "N") return PauseAnswer::kStop;
    if (answer == "NS") return PauseAnswer::kNonStop;
    // Any other answer also goes on, but without clearing the screen; only K asks again, after the
    // legend.
    if (answer != "K") return PauseAnswer::kGoOn;
    ShowKeysLegend(terminal);
  }
}

}  // namespace

void ReviewDatabase(Door& door) {
  door.CloseWorkFile();
  door.terminal.ClearScreen();
  std::string path = door.config.AddDir + door.session.listing.DatabaseName;
  if (!door.Exists(path)) {
    session::MissingFileNotice(session::NoticesOf(door), path);
    GoTo(Place::kListingListPrompt);
  }
  session::TextFile& file = door.OpenWorkFile(path, session::Site::kDatabaseReview);
  bool pausing = true;
  int until_pause = kFirstPage;
  while (!file.AtEnd()) {
    door.terminal.Say(session::kMenuColour, file.ReadLine(session::Site::kDatabaseReview));
    // From 21, the first 20 lines leave the count above 0 and the 21st brings it to 0, which
    // pauses.
    if (!pausing || --until_pause > 0) continue;
    switch (ReviewPause(door.terminal)) {
      case PauseAnswer::kStop: door.CloseWorkFile(); GoTo(Place::kListingMenu);
      case PauseAnswer::kNonStop: pausing = false; break;
      case PauseAnswer::kGoOn: until_pause = kLaterPages; break;
    }
  }
  door.CloseWorkFile();
  std::string end = "[ End of list ]";
  session::CentreText(end);
  door.terminal.Say(session::kPromptColour, session::LF + end);
  GoTo(Place::kListingMenu);
}

}  // namespace vinta::features
