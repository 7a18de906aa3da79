#include "features/questionnaire.h"

#include <array>
#include <functional>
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

using session::LF;

// A question with a bracketed guide; the answer is read under the guide.
struct GuidedQuestion {
  std::string text;
  session::LineColour colour;
  // Counted in blanks before the answer, without the leading LF: "What is the BBS name? [" has 23
  // characters, so 23 blanks put the answer under the first hyphen. Changing a question's wording
  // means changing this number.
  std::size_t guide_column;  // where the guide begins on the question's line
  // The longest answer accepted; it should match the guide drawn in the text and the width
  // ListingLines gives the field.
  std::size_t width;
  bool keep_case;
};

std::string ReadAnswer(session::CallerTerminal& terminal, bool keep_case) {
  return keep_case ? terminal.AskKeepingCase() : terminal.Ask();
}

// True when the answer fits width; else false, after the too-long message.
bool Fits(session::CallerTerminal& terminal, const std::string& answer, std::size_t width) {
  if (answer.size() <= width) return true;
  terminal.Say(session::kErrorColour, "  Input is too long");
  return false;
}

// The answer as typed once it fits its width, or "" for an empty one; a longer
// answer gets the too-long message and the question again.
std::string AskGuided(session::CallerTerminal& terminal, const GuidedQuestion& question, bool show_question = true) {
  if (show_question) terminal.Say(question.colour, question.text);
  for (;;) {
    terminal.Prompt(question.colour, std::string(question.guide_column, ' '));
    std::string answer = ReadAnswer(terminal, question.keep_case);
    if (Fits(terminal, answer, question.width)) return answer;
    terminal.Say(question.colour, question.text);
  }
}

// Reads a one-letter answer ("" for an empty one); none, after the too-long
// message, when it is longer.
std::optional<std::string> AskLetter(session::CallerTerminal& terminal) {
  std::string answer = ReadAnswer(terminal, false);
  if (!Fits(terminal, answer, 1)) return std::nullopt;
  return answer;
}

// Why the answer that names the board is refused: its error line, or empty.
using KeyProblem = std::function<std::string(std::string_view key)>;

// The first question, which names the board: an empty answer leaves for the
// catalog of databases; a refused one gets the error line and the input again,
// without the question.
std::string AskBoardKey(session::CallerTerminal& terminal, const GuidedQuestion& question,
                        const KeyProblem& problem_of) {
  for (bool show_question = true;; show_question = false) {
    std::string key = AskGuided(terminal, question, show_question);
    if (key.empty()) session::GoTo(session::Place::kAddListing);
    const std::string problem = problem_of(key);
    if (problem.empty()) return key;
    terminal.SayWrapped(session::kErrorColour, problem);
  }
}

std::string PhoneProblem(std::string_view phone) {
  return IsListingPhoneNumber(phone) ? "" : "Invalid # --- Use this format XXX-XXX-XXXX";
}

std::string AskPhone(session::CallerTerminal& terminal) {
  return AskBoardKey(
      terminal,
      {LF + "What is the BBS Phone Number? XXX-XXX-XXXX  [RETURN] to quit", session::kPromptColour, 30, 12, false},
      PhoneProblem);
}

// A listing is probed and connected to by the sysop's rule at the time, so a host
// written as an address is judged now as a connection of the public internet would
// be, unless the sysop lets the door connect anywhere; a name is judged then.
std::string ReachProblem(platform::ConnectReach reach, std::string_view host) {
  if (reach == platform::ConnectReach::kAny) return "";
  try {
    if (platform::ConnectRule(platform::ConnectReach::kPublic).AllowsLiteral(std::string(lists::UnbracketedHost(host))))
      return "";
    return "Invalid address --- Not an address of the public internet";
  } catch (const std::system_error& failure) {
    return AddressUncheckedText(failure.code().message());
  }
}

// The files are read last, for an address that could be taken.
std::string AddressProblem(session::Equipment& equipment, const session::Notices& notices, std::string_view address) {
  if (!lists::IsTelnetAddress(address)) return "Invalid address --- Use host or host:port, the port 1-65535";
  if (std::string problem = ReachProblem(equipment.connect_reach, lists::SplitAddress(address).host); !problem.empty())
    return problem;
  const std::optional<Listing> listed = ListingOfAddress(equipment, notices, address);
  return listed ? AlreadyListedText(listed->board, listed->file) : "";
}

std::string AskAddress(session::CallerTerminal& terminal, const KeyProblem& problem_of) {
  return AskBoardKey(
      terminal,
      {LF + "What is the Telnet address? [" + std::string(lists::kTelnetAddressWidth, '-') + "]  [RETURN] to quit",
       session::kPromptColour, 29, lists::kTelnetAddressWidth, true},
      problem_of);
}

// An empty name leaves for the database prompt.
void AskName(session::CallerTerminal& terminal, lists::ListingAnswers& answers, std::size_t width) {
  answers.name = AskGuided(
      terminal, {"What is the BBS name? [" + std::string(width, '-') + "]", session::kMenuColour, 23, width, true});
  if (answers.name.empty()) session::GoTo(session::Place::kListingDatabasePrompt);
}

void AskPhoneBoardName(session::CallerTerminal& terminal, lists::ListingAnswers& answers) {
  AskName(terminal, answers, 20);
}

void AskInternetBoardName(session::CallerTerminal& terminal, lists::ListingAnswers& answers) {
  AskName(terminal, answers, lists::kInternetNameWidth);
}

void AskCity(session::CallerTerminal& terminal, lists::ListingAnswers& answers) {
  std::string city =
      AskGuided(terminal, {"What is the City, St? [------------------]", session::kPromptColour, 23, 18, true});
  if (!city.empty()) answers.city = city;
}

void AskSoftware(session::CallerTerminal& terminal, lists::ListingAnswers& answers) {
  answers.software =
      AskGuided(terminal, {"What is the BBS software? [" + std::string(lists::kListingSoftwareWidth, '-') + "]",
                           session::kMenuColour, 27, lists::kListingSoftwareWidth, true});
}

void AskSpeed(session::CallerTerminal& terminal, lists::ListingAnswers& answers) {
  for (;;) {
    terminal.Say(session::kMenuColour, LF + "(A)300  (B)1200  (C)2400 (D)9600");
    terminal.Prompt(session::kMenuColour, "Maximum baud rate (ABCD)? ");
    const std::optional<std::string> asked = AskLetter(terminal);
    if (!asked) continue;
    const std::string& letter = *asked;
    if (letter.empty()) return;  // the defaults: an unknown speed, "Baud"
    if (letter == "A" || letter == "B" || letter == "C") {
      answers.speed = letter == "A" ? "300 " : letter == "B" ? "1200 " : "2400 ";
      terminal.Send("");
      return;
    }
    if (letter == "D") {
      answers.speed = "9600 ";
      std::string brand = AskGuided(
          terminal, {"What brand modem? [-------] (Hayes, USR-HST, etc.)", session::kMenuColour, 19, 7, true});
      answers.modem = brand.empty() ? "Unknown" : brand;
      return;
    }
  }
}

void AskDiskSpace(session::CallerTerminal& terminal, lists::ListingAnswers& answers) {
  for (;;) {
    terminal.Prompt(session::kPromptColour, "Disk space measured in (M)egs or (G)igs (M/g)? ");
    const std::optional<std::string> asked = AskLetter(terminal);
    if (!asked) continue;
    const std::string& letter = *asked;
    if (letter.empty() || letter == "M" || letter == "G") {
      answers.unit = letter == "G" ? " Gigs" : " Megs";
      break;
    }
  }
  std::string size =
      AskGuided(terminal, {LF + "Number of " + answers.unit + "? [---]", session::kPromptColour, 18, 3, false});
  if (!size.empty()) answers.disk_size = size;
}

// "Y" is yes; "N" and an empty answer are no; anything else asks again.
bool AskYesNo(session::CallerTerminal& terminal, session::LineColour colour, const std::string& question) {
  for (;;) {
    terminal.Prompt(colour, question);
    std::string answer = ReadAnswer(terminal, false);
    if (answer == "Y") return true;
    if (answer == "N" || answer.empty()) return false;
  }
}

// At most one access requirement: a fee rules out the others, mail registration
// rules out voice validation.
void AskAccess(session::CallerTerminal& terminal, lists::ListingAnswers& answers) {
  if (AskYesNo(terminal, session::kMenuColour, "Does this BBS require a fee for access (y/N)? ")) {
    answers.access_key.assign(1, '$');
  } else if (AskYesNo(terminal, session::kPromptColour, LF + "Does this BBS require mail registration (y/N)? ")) {
    answers.access_key.assign(1, 'M');
  } else if (AskYesNo(terminal, session::kMenuColour, LF + "Does this BBS require voice validation (y/N)? ")) {
    answers.access_key.assign(1, 'V');
  }
  answers.pc_pursuit = AskYesNo(terminal, session::kPromptColour, LF + "Is this BBS available via PC-Pursuit (y/N)? ");
  answers.starlink = AskYesNo(terminal, session::kMenuColour, LF + "Is this BBS available via StarLink (y/N)? ");
  answers.weekends = AskYesNo(terminal, session::kPromptColour, LF + "Is this a `weekend/evenings only' BBS (y/N)? ");
}

void AskComment(session::CallerTerminal& terminal, lists::ListingAnswers& answers) {
  answers.comment =
      AskGuided(terminal, {LF + "Comment? [" + std::string(68, '-') + "]", session::kMenuColour, 10, 68, true});
}

using Question = void (*)(session::CallerTerminal&, lists::ListingAnswers&);

// The questions of a database of phone boards and of one of internet boards after
// the first, which names the board, in the order they are asked.
constexpr std::array<Question, 6> kPhoneQuestions = {AskPhoneBoardName, AskCity,   AskSpeed,
                                                     AskDiskSpace,      AskAccess, AskComment};
constexpr std::array<Question, 4> kInternetQuestions = {AskInternetBoardName, AskCity, AskSoftware, AskComment};

bool NumberWithin(std::string_view text, std::size_t at, std::size_t length, double most) {
  double value = machine::NumberValue(text.substr(at, length));
  return value >= 1 && value <= most;
}

}  // namespace

bool IsListingPhoneNumber(std::string_view text) {
  return text.size() == 12 && text[3] == '-' && text[7] == '-' && NumberWithin(text, 0, 3, 999) &&
         NumberWithin(text, 4, 3, 999) && NumberWithin(text, 8, 4, 9999);
}

void ShowQuestionnaireIntroduction(session::CallerTerminal& terminal) {
  terminal.ClearScreen();
  terminal.Say(session::kPlainColour, LF + "You will be asked several questions about the BBS which you are entering.");
  terminal.Say(session::kPlainColour, "If you don't know the answer to one of the questions, simply hit [RETURN]");
  terminal.Say(session::kPlainColour, "and you will be forwarded to the next question. Refer to the guide which");
  terminal.Say(session::kPlainColour, "appears over your answer to determine the maximum length for a response.");
}

lists::ListingAnswers AskListingQuestions(session::Equipment& equipment, const session::Notices& notices) {
  session::CallerTerminal& terminal = notices.terminal;
  lists::ListingAnswers answers;
  answers.internet = notices.session.listing.Internet;
  if (answers.internet)
    answers.address = AskAddress(terminal, [&equipment, &notices](std::string_view address) {
      return AddressProblem(equipment, notices, address);
    });
  else
    answers.phone = AskPhone(terminal);
  const std::span<const Question> questions =
      answers.internet ? std::span<const Question>(kInternetQuestions) : std::span<const Question>(kPhoneQuestions);
  for (Question ask : questions) ask(terminal, answers);
  return answers;
}

}  // namespace vinta::features
