/*
 * Works out the reply to each WILL, WONT, DO or DONT from where the option stands. Answer finds
 * the verb's row, which picks the side concerned, and Settle moves that side's state, with the
 * option table deciding what is wanted. AskForAccepted marks what it proposes as asked, which is
 * how Settle later tells an answer from a new proposal.
 */
#include "machine/telnet_negotiation.h"

#include <algorithm>

namespace vinta::machine {
namespace {

using namespace telnet;

// What the other end's verb speaks of, and the verbs that answer it.
struct VerbRow {
  std::uint8_t verb;
  bool of_ours;  // WILL and WONT speak of the other end's side, DO and DONT of ours
  bool agreed;
  // Settle reads this only for rows where agreed is true.
  std::uint8_t yes;
  std::uint8_t no;
};

constexpr VerbRow kVerbs[] = {
    {kDo, true, true, kWill, kWont},
    {kDont, true, false, kWill, kWont},
    {kWill, false, true, kDo, kDont},
    {kWont, false, false, kDo, kDont},
};

void Settle(TelnetOption& state, bool wanted, const VerbRow& said, std::uint8_t option, std::string& replies) {
  if (said.agreed) {
    if (state == TelnetOption::kYes) return;
    if (!wanted) {
      replies += TelnetCommand(said.no, option);
      return;
    }
    // From kAsked the verb answers our own question and gets no reply: after our WILL 1, a DO 1
    // only turns the option on, while an accepted DO 1 that was not asked for gets WILL 1.
    if (state == TelnetOption::kNo) replies += TelnetCommand(said.yes, option);
    state = TelnetOption::kYes;
    return;
  }
  // Turning off an option in force is confirmed; a refusal of our question, or a repeated one,
  // settles at kNo in silence.
  if (state == TelnetOption::kYes) replies += TelnetCommand(said.no, option);
  state = TelnetOption::kNo;
}

}  // namespace

std::string TelnetCommand(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

std::string TelnetNegotiation::AskForAccepted() {
  std::string offers;
  std::string requests;
  for (const TelnetOptionRow& row : kTelnetOptions) {
    const OptionSides accepted = AcceptedSides(peer_, row.option);
    if (accepted.ours) {
      ours_[row.option] = TelnetOption::kAsked;
      offers += TelnetCommand(kWill, row.option);
    }
    if (accepted.theirs) {
      theirs_[row.option] = TelnetOption::kAsked;
      requests += TelnetCommand(kDo, row.option);
    }
  }
  return offers + requests;
}

void TelnetNegotiation::Answer(std::uint8_t verb, std::uint8_t option, std::string& replies) {
  const auto* said = std::ranges::find(kVerbs, verb, &VerbRow::verb);
  if (said == std::ranges::end(kVerbs)) return;  // not a negotiation: nothing is owed
  const OptionSides accepted = AcceptedSides(peer_, option);
  if (said->of_ours) {
    Settle(ours_[option], accepted.ours, *said, option, replies);
  } else {
    Settle(theirs_[option], accepted.theirs, *said, option, replies);
  }
}

}  // namespace vinta::machine
