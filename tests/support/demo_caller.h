// A caller of the demo board on a real line: typed answers and the prompts that
// should follow them, for end-to-end runs that drive many doors at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/door_process.h"
#include "support/pseudo_terminal.h"

namespace vinta::testing {

// The door's prompts and marks that the callers wait for.
namespace prompt {
inline constexpr std::string_view kPressEnter = "Press [ENTER] to Continue";
inline constexpr std::string_view kCommand = "Enter BBSVINTA Command? ";
inline constexpr std::string_view kListChoice = "Enter # of list to see,";
inline constexpr std::string_view kDownloadChoice = "Enter # of list to download,";
inline constexpr std::string_view kQuitChoice = "(Q)uit? ";
inline constexpr std::string_view kSearchMenu = "(C)hoose a list, or (Q)uit? ";
inline constexpr std::string_view kAreaCode = "Enter a 3 Digit Area Code ([ENTER] to quit)? ";
inline constexpr std::string_view kState = "Enter 2 Letter State Code ([ENTER] to quit)? ";
inline constexpr std::string_view kText = "Enter text to search (15 characters max) ([ENTER] to quit)? ";
inline constexpr std::string_view kTextWhere = "(E)ntire list, ([ENTER] to quit)? ";
inline constexpr std::string_view kMore = "More [Y]es,(N)o,(NS)? ";
inline constexpr std::string_view kProtocol = "Select protocol or (A)bort download? ";
inline constexpr std::string_view kTransfer = "Begin transfer now (CTRL X (Several times) to abort)\r\n";
// What a ZMODEM sender sends first: the terminal's cue to start its receiver.
inline constexpr std::string_view kZmodemStart = "rz\r**\x18" "B00";
inline constexpr std::string_view kDatabaseChoice = "Select list(#),";
inline constexpr std::string_view kDatabase = "(R)eview this BBS database, (A)dd to this BBS database, (Q)uit? ";
inline constexpr std::string_view kPhone = "What is the BBS Phone Number? XXX-XXX-XXXX  [RETURN] to quit";
inline constexpr std::string_view kSave = "[S]ave, (D)iscard this entry? ";
inline constexpr std::string_view kDatabaseMenu = "(C)hoose a list, (Q)uit? ";
inline constexpr std::string_view kChat = "This is Sysop in 2 way chat mode,";
inline constexpr std::string_view kReturning = "Returning you to ";
}  // namespace prompt

// One answer and the prompt that should come after it.
struct Answer {
  std::string keys;
  std::string next;
};

// The caller's answers to the add-listing questionnaire.
struct ListingChoices {
  std::string phone;
  std::string name;
  std::string city;
  char speed = 'C';  // A to D; D asks for the brand
  std::string brand;
  char unit = 'M';  // M or G
  std::string size;
  bool fee = false, mail = false, voice = false, pursuit = false, starlink = false, weekend = false;
  std::string comment;
};

// The questionnaire from the phone number to the save prompt, with the questions
// that the earlier answers skip left out.
std::vector<Answer> Questionnaire(const ListingChoices& choices);

class DemoCaller {
 public:
  // Waits up to timeout_seconds for each prompt, and no longer than door runs
  // (when given): what it wrote before it ended is still read.
  DemoCaller(PseudoTerminal& modem, double timeout_seconds, DoorProcess* door = nullptr)
      : modem_(modem), timeout_(timeout_seconds), door_(door) {}

  // Types keys and a carriage return and waits for marker. False when it did not
  // come; stuck() then names it.
  bool Step(std::string_view keys, std::string_view marker);
  // Waits for marker without typing.
  bool Wait(std::string_view marker);
  // Types keys and a carriage return and waits for whichever of the markers comes
  // first; its index, or -1 (stuck() set) when none came.
  int StepAny(std::string_view keys, const std::vector<std::string_view>& markers);
  // Runs the steps in order; false at the first that fails.
  bool Steps(const std::vector<Answer>& answers);

  // From the prelude's pause to the main command prompt.
  bool LogIn();
  // From the command prompt into the search menu of the list with that number.
  bool OpenList(int entry);

  // The marker that did not come, "" while every one came.
  const std::string& stuck() const { return stuck_; }
  PseudoTerminal& modem() { return modem_; }

 private:
  bool DoorEnded() const { return door_ != nullptr && door_->Ended(); }

  PseudoTerminal& modem_;
  double timeout_;
  DoorProcess* door_;
  std::string stuck_;
};

}  // namespace vinta::testing
