#include "features/listing_entry.h"

#include "features/listing_save.h"
#include "features/questionnaire.h"
#include "lists/listing_record.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::features {
namespace {

// The record's first three lines between hyphen lines, as they will be stored.
void ShowListingSummary(session::CallerTerminal& terminal, const lists::ListingAnswers& answers) {
  std::array<std::string, 4> lines = lists::ListingLines(answers);
  terminal.Say(session::kErrorColour, session::LF + lists::kListingRule);
  for (std::size_t n = 0; n < 3; ++n) terminal.Say(session::kMenuColour, lines[n]);
  // The caller's colours are reset before the closing rule (a local caller gets nothing).
  terminal.ResetColours();
  terminal.Say(session::kErrorColour, lists::kListingRule);
}

}  // namespace

void EnterListing(session::Door& door, bool with_introduction) {
  if (with_introduction) {
    door.CloseWorkFile();
    ShowQuestionnaireIntroduction(door.terminal);
  }
  lists::ListingAnswers answers = AskListingQuestions(door.equipment, session::NoticesOf(door));
  ShowListingSummary(door.terminal, answers);
  door.terminal.Prompt(session::kPromptColour, session::LF + "[S]ave, (D)iscard this entry? ");
  if (door.terminal.Ask() != "D") SaveListing(door, answers);
  session::GoTo(session::Place::kListingMenu);
}

}  // namespace vinta::features
