// Many callers of the real door on the demo board, several at once, each losing
// carrier at a random point of the session: the door must end at once, log the
// drop once, and leave the shared files whole and unlocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "support/board_checks.h"
#include "support/demo_door.h"
#include "support/pseudo_terminal.h"

namespace vinta {
namespace {

using testing::DemoCaller;
using testing::PseudoTerminal;
namespace prompt = testing::prompt;

constexpr int kParallelNodes = 8;
constexpr double kPromptTimeout = 60;
// The door must be gone this soon after the caller hangs up.
constexpr double kExitAfterHangUp = 2;

// Where the session is when the line drops.
enum class CutPoint { kMorePrompt, kSearchOutput, kSysopChat, kQuestionnaire, kProtocolMenu, kStreaming };
constexpr int kCutPoints = 6;

const char* CutPointName(CutPoint cut) {
  switch (cut) {
    case CutPoint::kMorePrompt: return "More prompt";
    case CutPoint::kSearchOutput: return "search output";
    case CutPoint::kSysopChat: return "sysop chat";
    case CutPoint::kQuestionnaire: return "questionnaire";
    case CutPoint::kProtocolMenu: return "protocol menu";
    case CutPoint::kStreaming: return "non-stop listing";
  }
  return "?";
}

int SessionCount() {
  const char* setting = std::getenv("VINTA_STORM_SESSIONS");
  return setting != nullptr && std::atoi(setting) > 0 ? std::atoi(setting) : 24;
}

// What one session did and how it ended.
struct StormSession {
  int index = 0;
  CutPoint cut = CutPoint::kMorePrompt;
  std::string surname;
  std::string phone;       // of the listing, for questionnaire sessions
  bool typed_save = false;  // answered the save prompt just before the cut
  bool saved = false;       // came back to the database menu after saving
  std::string stuck;        // the prompt that did not come, "" when the cut point was reached
  int exit_code = -1;
  double exit_seconds = 0;
};

class CarrierStorm : public ::testing::Test {
 protected:
  CarrierStorm() : board(VINTA_SOURCE_DIR) {}

  // Runs one session on the node up to its cut point and hangs up.
  void RunSession(StormSession& session, int node, std::mt19937& random) {
    board.SetCaller(node, "STORM", session.surname);
    std::unique_ptr<PseudoTerminal> modem;
    std::unique_ptr<PseudoTerminal> sysop;
    {
      std::lock_guard<std::mutex> spawning(board.spawn_mutex());
      modem = std::make_unique<PseudoTerminal>();
      if (session.cut == CutPoint::kSysopChat) sysop = std::make_unique<PseudoTerminal>();
    }
    testing::DemoDoor door(board, *modem,
                           {.command = {VINTA_BINARY}, .node = node, .local = sysop ? sysop->device() : "none",
                            .prompt_timeout = kPromptTimeout});
    if (!DriveToCut(door.caller(), sysop.get(), session, random)) session.stuck = door.caller().stuck();
    const auto cut_at = std::chrono::steady_clock::now();
    modem->HangUp();
    session.exit_code = door.process().WaitExit(kExitAfterHangUp);
    session.exit_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - cut_at).count();
  }

  bool DriveToCut(DemoCaller& caller, PseudoTerminal* sysop, StormSession& session, std::mt19937& random) {
    if (!caller.LogIn()) return false;
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    switch (session.cut) {
      case CutPoint::kMorePrompt: {
        // NJ, NY and CA have three pages; the cut comes at the first or second pause.
        const char* states[] = {"NJ", "NY", "CA"};
        if (!caller.OpenList(1) || !caller.Step("S", prompt::kState) ||
            !caller.Step(states[pick(3)], prompt::kMore)) {
          return false;
        }
        return pick(2) == 0 || caller.Step("Y", prompt::kMore);
      }
      case CutPoint::kSearchOutput: {
        if (!caller.OpenList(1)) return false;
        const int kind = pick(3);
        bool asked = kind == 0   ? caller.Step("A", prompt::kAreaCode) && caller.Step("609", "----\r\n")
                     : kind == 1 ? caller.Step("S", prompt::kState) && caller.Step("NY", "----\r\n")
                                 : caller.Step("T", prompt::kText) && caller.Step("-555-", prompt::kTextWhere) &&
                                       caller.Step("E", "----\r\n");
        if (!asked) return false;
        // A few records in, while the rest is still on its way.
        for (int record = pick(6); record > 0; --record) {
          if (!caller.Wait("-555-")) return false;
        }
        return true;
      }
      case CutPoint::kSysopChat:
        sysop->Type("\x1b[21~");
        if (!caller.Wait(prompt::kChat)) return false;
        if (pick(2) == 0) return true;
        caller.modem().Type("hello sysop");
        return sysop->WaitFor("hello sysop", kPromptTimeout);
      case CutPoint::kQuestionnaire: {
        if (!caller.Step("A", prompt::kDatabaseChoice) || !caller.Wait(prompt::kQuitChoice) ||
            !caller.Step("1", prompt::kDatabase) || !caller.Step("A", prompt::kPhone)) {
          return false;
        }
        testing::ListingChoices choices;
        choices.phone = session.phone;
        choices.name = "Storm " + session.surname;
        choices.city = "Trenton, NJ";
        choices.speed = 'D';
        choices.brand = "USR-HST";
        choices.unit = 'G';
        choices.size = "1.2";
        choices.pursuit = true;
        choices.comment = "Lost carrier at some point";
        std::vector<testing::Answer> answers = testing::Questionnaire(choices);
        const int questions = static_cast<int>(answers.size());
        // At one of the questions, right after typing Save, or back at the menu after it.
        const int cut_at = pick(questions + 2);
        answers.resize(static_cast<std::size_t>(std::min(cut_at, questions)));
        if (!caller.Steps(answers)) return false;
        if (cut_at < questions) return true;
        if (cut_at == questions) {
          session.typed_save = true;
          caller.modem().Type("S\r");
          return true;
        }
        session.saved = caller.Step("S", prompt::kDatabaseMenu);
        return session.saved;
      }
      case CutPoint::kProtocolMenu:
        return caller.Step("D", prompt::kDownloadChoice) && caller.Wait(prompt::kQuitChoice) &&
               caller.Step(std::to_string(1 + pick(3)), prompt::kProtocol);
      case CutPoint::kStreaming: {
        // Every record matches: more than a pty holds, so the door is still writing
        // (or blocked on a full line) when the line drops.
        if (!caller.OpenList(1) || !caller.Step("T", prompt::kText) || !caller.Step("-555-", prompt::kTextWhere) ||
            !caller.Step("E", prompt::kMore) || !caller.Step("NS", "-555-")) {
          return false;
        }
        for (int record = pick(60); record > 0; --record) {
          if (!caller.Wait("-555-")) return false;
        }
        return true;
      }
    }
    return false;
  }

  testing::DemoBoard board;
};

TEST_F(CarrierStorm, EverySessionEndsAtOnceAndLeavesTheSharedFilesWhole) {
  const int total = SessionCount();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 plan(seed);
  std::vector<StormSession> sessions(static_cast<std::size_t>(total));
  for (int index = 0; index < total; ++index) {
    StormSession& session = sessions[static_cast<std::size_t>(index)];
    session.index = index;
    session.cut = static_cast<CutPoint>(plan() % kCutPoints);
    std::string number = std::to_string(index);
    session.surname = "S" + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number;
    session.phone = "399-555-" + std::to_string(1000 + index);
  }

  std::atomic<int> next{0};
  std::vector<std::thread> nodes;
  for (int node = 1; node <= kParallelNodes; ++node) {
    nodes.emplace_back([this, node, seed, &next, &sessions, total] {
      std::mt19937 random(seed + static_cast<unsigned>(node));
      for (int index; (index = next++) < total;) RunSession(sessions[static_cast<std::size_t>(index)], node, random);
    });
  }
  for (std::thread& node : nodes) node.join();

  double slowest_exit = 0;
  std::map<std::string, int> cuts;
  for (const StormSession& session : sessions) {
    SCOPED_TRACE("session " + std::to_string(session.index) + " cut in " + CutPointName(session.cut));
    EXPECT_EQ(session.stuck, "") << "the prompt that did not come";
    EXPECT_EQ(session.exit_code, 0) << "exit after " << session.exit_seconds << " s";
    slowest_exit = std::max(slowest_exit, session.exit_seconds);
    ++cuts[CutPointName(session.cut)];
  }
  std::string summary = std::to_string(total) + " sessions, slowest exit " + std::to_string(slowest_exit) + " s:";
  for (const auto& [name, count] : cuts) summary += " " + name + " " + std::to_string(count);
  RecordProperty("storm", summary);
  std::printf("%s\n", summary.c_str());

  // One drop line for every session, nothing but drops and the stored listings.
  testing::TextLines log = testing::SplitLines(board.dir().Read("VINTA.LOG"));
  EXPECT_TRUE(log.whole);
  std::map<std::string, int> drops;
  std::multiset<std::string> added;
  for (const std::string& line : log.lines) {
    testing::LogEntry entry = testing::ParseLogLine(line);
    ASSERT_TRUE(entry.well_formed) << "[" << line << "]";
    if (entry.event == " Dropped Carrier        ") {
      ++drops[entry.name];
    } else {
      ASSERT_EQ(entry.event.substr(0, 12), " Added BBS# ") << line;
      added.insert(entry.event.substr(12));
    }
  }
  for (const StormSession& session : sessions) {
    EXPECT_EQ(drops["Storm " + session.surname], 1) << "session " << session.index;
  }
  EXPECT_EQ(log.lines.size(), sessions.size() + added.size());

  // Every listing line names a record of its own, every record whole.
  std::string problem;
  std::vector<testing::ListingLines> records =
      testing::ListingRecords(board.dir().Read("LIST/NEWBBS.USR"), problem);
  EXPECT_EQ(problem, "");
  std::multiset<std::string> stored;
  for (const testing::ListingLines& record : records) stored.insert(record[0].substr(9, 12));
  for (const StormSession& session : sessions) {
    const std::size_t logged = added.count(session.phone);
    EXPECT_EQ(stored.count(session.phone), logged) << "session " << session.index;
    // A save typed as the line dropped may or may not have been read.
    if (!session.typed_save) {
      EXPECT_EQ(logged, session.saved ? 1u : 0u) << "session " << session.index;
    }
  }

  auto counted = [&sessions](bool StormSession::*flag) {
    return std::count_if(sessions.begin(), sessions.end(), [flag](const StormSession& s) { return s.*flag; });
  };
  std::printf("%zu log lines, %zu listings stored (%td saved before the drop, %td typed Save as the line dropped)\n",
              log.lines.size(), added.size(), counted(&StormSession::saved), counted(&StormSession::typed_save));

  EXPECT_TRUE(testing::ExclusivelyLockable(board.dir().Path("VINTA.LOG")));
  EXPECT_TRUE(testing::ExclusivelyLockable(board.dir().Path("LIST/NEWBBS.USR")));
}

}  // namespace
}  // namespace vinta
