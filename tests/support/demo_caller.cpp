/*
 * Plays a caller by typing an answer and waiting for the prompt that should follow, so that typing
 * keeps pace with the door. Questionnaire turns a set of choices into such pairs, and Steps runs
 * them through Step and Wait. Waits end at the marker, at the timeout or soon after the door's
 * end, and a failed one leaves its marker in stuck_.
 */
#include "support/demo_caller.h"

#include <algorithm>
#include <chrono>

#include "support/child_process.h"

namespace vinta::testing {
namespace {

// How often a wait looks whether the door still runs, and how long the output of
// one that has ended takes to be read.
constexpr double kWaitSliceSeconds = 0.2;
constexpr double kLastOutputSeconds = 0.2;

// A no is sent as a bare carriage return, which relies on N being the default of the (y/N)
// questions.
std::string YesNo(bool yes) { return yes ? "Y" : ""; }

}  // namespace

// Each pair holds an answer and the question after it, so the prompt that an answer belongs to
// stands in the pair before. The phone question itself must already be on the screen.
std::vector<Answer> Questionnaire(const ListingChoices& choices) {
  const std::string kUnitQuestion = "(M)egs or (G)igs (M/g)? ";
  const std::string kPursuit = "via PC-Pursuit (y/N)? ";
  std::vector<Answer> answers = {
      {choices.phone, "What is the BBS name?"},
      {choices.name, "What is the City, St?"},
      {choices.city, "Maximum baud rate (ABCD)? "},
  };
  // Only D leads to the brand question; both branches end at the unit question, so the pairs after
  // them are the same.
  if (choices.speed == 'D') {
    answers.push_back({"D", "What brand modem?"});
    answers.push_back({choices.brand, kUnitQuestion});
  } else {
    answers.push_back({std::string(1, choices.speed), kUnitQuestion});
  }
  answers.push_back({std::string(1, choices.unit), "? [---]"});
  answers.push_back({choices.size, "require a fee for access (y/N)? "});
  // A fee skips the two other access questions, mail registration the last one.
  if (choices.fee) {
    // With a fee, mail and voice are ignored; with mail registration, voice is.
    answers.push_back({"Y", kPursuit});
  } else if (choices.mail) {
    answers.push_back({"", "require mail registration (y/N)? "});
    answers.push_back({"Y", kPursuit});
  } else {
    answers.push_back({"", "require mail registration (y/N)? "});
    answers.push_back({"", "require voice validation (y/N)? "});
    answers.push_back({YesNo(choices.voice), kPursuit});
  }
  answers.push_back({YesNo(choices.pursuit), "via StarLink (y/N)? "});
  answers.push_back({YesNo(choices.starlink), "weekend/evenings only' BBS (y/N)? "});
  answers.push_back({YesNo(choices.weekend), "Comment? ["});
  answers.push_back({choices.comment, std::string(prompt::kSave)});
  return answers;
}

bool DemoCaller::Step(std::string_view keys, std::string_view marker) {
  modem_.Type(std::string(keys) + "\r");
  return Wait(marker);
}

bool DemoCaller::Wait(std::string_view marker) {
  const double deadline = MonotonicSeconds() + timeout_;
  // Once the door has ended, one more pass reads its last output before the wait gives up.
  for (bool ended = false;;) {
    const double left = deadline - MonotonicSeconds();
    // Short slices let the end of the door be noticed long before the timeout. The clamp turns a
    // time already past into a wait of 0, so the marker is looked for at least once.
    if (modem_.WaitFor(marker, ended ? kLastOutputSeconds : std::clamp(left, 0.0, kWaitSliceSeconds))) return true;
    if (ended || left <= 0) break;
    ended = DoorEnded();
  }
  stuck_ = marker;
  return false;
}

int DemoCaller::StepAny(std::string_view keys, const std::vector<std::string_view>& markers) {
  modem_.Type(std::string(keys) + "\r");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_);
  for (bool ended = false;;) {
    const std::string unconsumed = modem_.Unconsumed();
    int first = -1;
    std::size_t first_at = std::string::npos;
    for (std::size_t index = 0; index < markers.size(); ++index) {
      std::size_t at = unconsumed.find(markers[index]);
      // The earliest position wins, not the order of the markers: found at 40 and 12, the second
      // is chosen. A missing marker gives npos, which is never smaller, and a tie keeps the lower
      // index.
      if (at < first_at) {
        first_at = at;
        first = static_cast<int>(index);
      }
    }
    if (first >= 0) {
      // The marker is already in the text, so this wait needs no time.
      modem_.WaitFor(markers[static_cast<std::size_t>(first)], 0);
      return first;
    }
    // Tested after the search, so that output drained when the door ended is still searched once.
    if (ended || std::chrono::steady_clock::now() >= deadline) {
      stuck_.clear();
      for (std::string_view marker : markers) stuck_ += std::string(marker) + " | ";
      return -1;
    }
    ended = DoorEnded();
    modem_.Drain(ended ? kLastOutputSeconds : 0.05);
  }
}

bool DemoCaller::Steps(const std::vector<Answer>& answers) {
  for (const Answer& answer : answers) {
    // Stops before typing the remaining answers, which would otherwise go to the wrong questions.
    if (!Step(answer.keys, answer.next)) return false;
  }
  return true;
}

bool DemoCaller::LogIn() { return Wait(prompt::kPressEnter) && Step("", prompt::kCommand); }

bool DemoCaller::OpenList(int entry) {
  // Waits for the end of the list prompt too before the number is typed.
  return Step("S", prompt::kListChoice) && Wait(prompt::kQuitChoice) &&
         Step(std::to_string(entry), prompt::kSearchMenu);
}

}  // namespace vinta::testing
