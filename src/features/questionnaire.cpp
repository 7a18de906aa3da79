#include "features/questionnaire.h"

#include <array>
#include <optional>
#include <span>
#include <system_error>

#include "features/caller_notices.h"
#include "features/listed_address.h"
#include "lists/telnet_address.h"
#include "machine/number_value.h"
#include "platform/connect_rule.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::features {
namespace {

using session::Door;
using session::LF;

// A question with a bracketed guide; the answer is read under the guide.
struct GuidedQuestion {
  std::string text;
  session::LineColour colour;
  std::size_t guide_column;  // where the guide begins on the question's line
  std::size_t width;
  bool keep_case;
};

std::string ReadAnswer(Door& door, bool keep_case) {
  door.io.KeepCase = keep_case;
  session::GetLine(door);
  return door.io.InText;
}

// The answer as typed once it fits its width, or "" for an empty one; a longer
// answer gets the too-long message and the question again.
std::string AskGuided(Door& door, const GuidedQuestion& question, bool show_question = true) {
  if (show_question) session::Say(door, question.colour, question.text);
  for (;;) {
    session::Prompt(door, question.colour, std::string(question.guide_column, ' '));
    std::string answer = ReadAnswer(door, question.keep_case);
    if (answer.empty() || session::PadInput(door, question.width)) return answer;
    session::PutLine(door);
    session::Say(door, question.colour, question.text);
  }
}

// Reads a one-letter answer ("" for an empty one); false, after the too-long
// message, when it is longer.
bool AskLetter(Door& door, std::string& answer) {
  answer = ReadAnswer(door, false);
  if (answer.empty() || session::PadInput(door, 1)) return true;
  session::PutLine(door);
  return false;
}

// Why the answer that names the board is refused: its error line, or empty.
using KeyProblem = std::string (*)(Door& door, std::string_view key);

// The first question, which names the board: an empty answer leaves for the
// catalog of databases; a refused one gets the error line and the input again,
// without the question.
std::string AskBoardKey(Door& door, const GuidedQuestion& question, KeyProblem problem_of) {
  for (bool show_question = true;; show_question = false) {
    std::string key = AskGuided(door, question, show_question);
    if (key.empty()) session::GoTo(session::Place::kAddListing);
    const std::string problem = problem_of(door, key);
    if (problem.empty()) return key;
    session::SayWrapped(door, session::kErrorColour, problem);
  }
}

std::string PhoneProblem(Door& /*door*/, std::string_view phone) {
  return IsListingPhoneNumber(phone) ? "" : "Invalid # --- Use this format XXX-XXX-XXXX";
}

void AskPhone(Door& door, lists::ListingAnswers& answers) {
  answers.phone = AskBoardKey(
      door,
      {LF + "What is the BBS Phone Number? XXX-XXX-XXXX  [RETURN] to quit", session::kPromptColour, 30, 12, false},
      PhoneProblem);
}

// A listing is probed and connected to by the sysop's rule at the time, so a host
// written as an address is judged now as a connection of the public internet would
// be, unless the sysop lets the door connect anywhere; a name is judged then.
std::string ReachProblem(const Door& door, std::string_view host) {
  if (door.equipment.connect_reach == platform::ConnectReach::kAny) return "";
  try {
    if (platform::ConnectRule(platform::ConnectReach::kPublic).AllowsLiteral(std::string(lists::UnbracketedHost(host))))
      return "";
    return "Invalid address --- Not an address of the public internet";
  } catch (const std::system_error& failure) {
    return AddressUncheckedText(failure.code().message());
  }
}

// The files are read last, for an address that could be taken.
std::string AddressProblem(Door& door, std::string_view address) {
  if (!lists::IsTelnetAddress(address)) return "Invalid address --- Use host or host:port, the port 1-65535";
  if (std::string problem = ReachProblem(door, lists::SplitAddress(address).host); !problem.empty()) return problem;
  const std::optional<Listing> listed = ListingOfAddress(door, address);
  return listed ? AlreadyListedText(listed->board, listed->file) : "";
}

void AskAddress(Door& door, lists::ListingAnswers& answers) {
  answers.address = AskBoardKey(
      door,
      {LF + "What is the Telnet address? [" + std::string(lists::kTelnetAddressWidth, '-') + "]  [RETURN] to quit",
       session::kPromptColour, 29, lists::kTelnetAddressWidth, true},
      AddressProblem);
}

// An empty name leaves for the database prompt.
void AskName(Door& door, lists::ListingAnswers& answers, std::size_t width) {
  answers.name = AskGuided(
      door, {"What is the BBS name? [" + std::string(width, '-') + "]", session::kMenuColour, 23, width, true});
  if (answers.name.empty()) session::GoTo(session::Place::kListingDatabasePrompt);
}

void AskPhoneBoardName(Door& door, lists::ListingAnswers& answers) { AskName(door, answers, 20); }

void AskInternetBoardName(Door& door, lists::ListingAnswers& answers) {
  AskName(door, answers, lists::kInternetNameWidth);
}

void AskCity(Door& door, lists::ListingAnswers& answers) {
  std::string city =
      AskGuided(door, {"What is the City, St? [------------------]", session::kPromptColour, 23, 18, true});
  if (!city.empty()) answers.city = city;
}

void AskSoftware(Door& door, lists::ListingAnswers& answers) {
  answers.software =
      AskGuided(door, {"What is the BBS software? [" + std::string(lists::kListingSoftwareWidth, '-') + "]",
                       session::kMenuColour, 27, lists::kListingSoftwareWidth, true});
}

void AskSpeed(Door& door, lists::ListingAnswers& answers) {
  for (;;) {
    session::Say(door, session::kMenuColour, LF + "(A)300  (B)1200  (C)2400 (D)9600");
    session::Prompt(door, session::kMenuColour, "Maximum baud rate (ABCD)? ");
    std::string letter;
    if (!AskLetter(door, letter)) continue;
    if (letter.empty()) return;  // the defaults: an unknown speed, "Baud"
    if (letter == "A" || letter == "B" || letter == "C") {
      answers.speed = letter == "A" ? "300 " : letter == "B" ? "1200 " : "2400 ";
      session::Send(door, "");
      return;
    }
    if (letter == "D") {
      answers.speed = "9600 ";
      std::string brand =
          AskGuided(door, {"What brand modem? [-------] (Hayes, USR-HST, etc.)", session::kMenuColour, 19, 7, true});
      answers.modem = brand.empty() ? "Unknown" : brand;
      return;
    }
  }
}

void AskDiskSpace(Door& door, lists::ListingAnswers& answers) {
  for (;;) {
    session::Prompt(door, session::kPromptColour, "Disk space measured in (M)egs or (G)igs (M/g)? ");
    std::string letter;
    if (!AskLetter(door, letter)) continue;
    if (letter.empty() || letter == "M" || letter == "G") {
      answers.unit = letter == "G" ? " Gigs" : " Megs";
      break;
    }
  }
  std::string size =
      AskGuided(door, {LF + "Number of " + answers.unit + "? [---]", session::kPromptColour, 18, 3, false});
  if (!size.empty()) answers.disk_size = size;
}

// "Y" is yes; "N" and an empty answer are no; anything else asks again.
bool AskYesNo(Door& door, session::LineColour colour, const std::string& question) {
  for (;;) {
    session::Prompt(door, colour, question);
    std::string answer = ReadAnswer(door, false);
    if (answer == "Y") return true;
    if (answer == "N" || answer.empty()) return false;
  }
}

// At most one access requirement: a fee rules out the others, mail registration
// rules out voice validation.
void AskAccess(Door& door, lists::ListingAnswers& answers) {
  if (AskYesNo(door, session::kMenuColour, "Does this BBS require a fee for access (y/N)? ")) {
    answers.access_key.assign(1, '$');
  } else if (AskYesNo(door, session::kPromptColour, LF + "Does this BBS require mail registration (y/N)? ")) {
    answers.access_key.assign(1, 'M');
  } else if (AskYesNo(door, session::kMenuColour, LF + "Does this BBS require voice validation (y/N)? ")) {
    answers.access_key.assign(1, 'V');
  }
  answers.pc_pursuit = AskYesNo(door, session::kPromptColour, LF + "Is this BBS available via PC-Pursuit (y/N)? ");
  answers.starlink = AskYesNo(door, session::kMenuColour, LF + "Is this BBS available via StarLink (y/N)? ");
  answers.weekends = AskYesNo(door, session::kPromptColour, LF + "Is this a `weekend/evenings only' BBS (y/N)? ");
}

void AskComment(Door& door, lists::ListingAnswers& answers) {
  answers.comment =
      AskGuided(door, {LF + "Comment? [" + std::string(68, '-') + "]", session::kMenuColour, 10, 68, true});
}

using Question = void (*)(Door&, lists::ListingAnswers&);

// The questions of a database of phone boards and of one of internet boards, in
// the order they are asked.
constexpr std::array<Question, 7> kPhoneQuestions = {AskPhone,     AskPhoneBoardName, AskCity,   AskSpeed,
                                                     AskDiskSpace, AskAccess,         AskComment};
constexpr std::array<Question, 5> kInternetQuestions = {AskAddress, AskInternetBoardName, AskCity, AskSoftware,
                                                        AskComment};

bool NumberWithin(std::string_view text, std::size_t at, std::size_t length, double most) {
  double value = machine::NumberValue(text.substr(at, length));
  return value >= 1 && value <= most;
}

}  // namespace

bool IsListingPhoneNumber(std::string_view text) {
  return text.size() == 12 && text[3] == '-' && text[7] == '-' && NumberWithin(text, 0, 3, 999) &&
         NumberWithin(text, 4, 3, 999) && NumberWithin(text, 8, 4, 9999);
}

void ShowQuestionnaireIntroduction(Door& door) {
  door.CloseWorkFile();
  session::ClearScreen(door);
  session::Say(door, session::kPlainColour,
               LF + "You will be asked several questions about the BBS which you are entering.");
  session::Say(door, session::kPlainColour,
               "If you don't know the answer to one of the questions, simply hit [RETURN]");
  session::Say(door, session::kPlainColour, "and you will be forwarded to the next question. Refer to the guide which");
  session::Say(door, session::kPlainColour, "appears over your answer to determine the maximum length for a response.");
}

lists::ListingAnswers AskListingQuestions(Door& door) {
  lists::ListingAnswers answers;
  answers.internet = door.session.listing.Internet;
  const std::span<const Question> questions =
      answers.internet ? std::span<const Question>(kInternetQuestions) : std::span<const Question>(kPhoneQuestions);
  for (Question ask : questions) ask(door, answers);
  return answers;
}

}  // namespace vinta::features
