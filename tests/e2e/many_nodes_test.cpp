// Sixteen nodes of the real door on one demo board for a while: each node's
// callers search, download through real ZMODEM programs, store listings and quit,
// session after session. Afterwards the shared log and user database hold exactly
// what the nodes did, every line and record whole.
#include <gtest/gtest.h>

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
#include "support/line_keeper.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DemoCaller;
using testing::PseudoTerminal;
namespace prompt = testing::prompt;

// Sets the number of callers, terminals, threads and reports alike. TwoDigits keeps names and
// phone numbers at a fixed width only up to 99.
constexpr int kNodes = 16;
// Prompts may be slow to come with sixteen doors and their transfers on two cores.
constexpr double kPromptTimeout = 120;

// The length of the run can be set in the environment. Text that is not a number reads as 0, so it
// gives the default of 60 seconds, as do zero and negative values.
double SoakSeconds() {
  const char* setting = std::getenv("VINTA_SOAK_SECONDS");
  return setting != nullptr && std::atof(setting) > 0 ? std::atof(setting) : 60;
}

// Pads to two places, 7 to "07" and 16 to "16", so that the phone numbers built from it keep their
// width.
std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// A listing that a node stored, as the caller saw it in the summary.
struct StoredListing {
  std::string phone;
  testing::ListingLines lines;
};

// What one node did, by its own count.
struct NodeReport {
  // Each report is written by its node's thread alone and read by the test after all threads are
  // joined, so it needs no lock.
  int sessions = 0;
  int searches = 0;
  std::map<std::string, int> downloads;  // by file name
  std::vector<StoredListing> listings;
  // The first text set here is kept, and it ends the node's loop.
  std::string failure;  // what went wrong, "" when nothing did
};

// In the order of the door's download menu: the index plus one is the number that the caller
// types.
const char* const kDownloadFiles[] = {"USBBS.LST", "NJBBS.LST", "NEWBBS.TXT"};

// Each node has its own caller name and its own terminal, while all of them share one board.
// Whatever lands in the shared files can therefore be traced back to the node that caused it.
class ManyNodes : public ::testing::Test {
 protected:
  ManyNodes() : board(VINTA_SOURCE_DIR) {
    for (int node = 1; node <= kNodes; ++node) {
      board.SetCaller(node, "SOAK", "NODE" + TwoDigits(node));
      // Every line is made before any door runs: see DemoBoard::spawn_mutex.
      lines.push_back(std::make_unique<PseudoTerminal>());
    }
  }

  // Sessions on the node until the time is up.
  void RunNode(int node, std::chrono::steady_clock::time_point until, NodeReport& report) {
    // Each node draws its own sequence: node 2 starts from 15838 plus the seed, node 3 from 23757
    // plus the seed. The draws repeat with the same seed, but how far a node gets still depends on
    // the time.
    std::mt19937 random(static_cast<unsigned>(node) * 7919u + seed);
    PseudoTerminal& modem = *lines[static_cast<std::size_t>(node - 1)];
    // The time is checked between sessions and after each action, never in the middle of one, so a
    // node can run past the end until its session has quit properly.
    while (std::chrono::steady_clock::now() < until && report.failure.empty()) {
      testing::DemoDoor door(board, modem, {.command = {VINTA_BINARY}, .node = node, .prompt_timeout = kPromptTimeout});
      DemoCaller& caller = door.caller();
      bool ok = caller.LogIn();
      // One to four actions per session. The loop stops at the first that fails.
      for (int left = 1 + static_cast<int>(random() % 4); ok && left > 0; --left) {
        switch (random() % 3) {
          case 0: ok = Search(caller, random, report); break;
          case 1: ok = Download(caller, modem.device(), random, report); break;
          default: ok = StoreListing(caller, node, random, report); break;
        }
        if (std::chrono::steady_clock::now() >= until) break;
      }
      // Q is sent only if all went well, since after a failure the door may be waiting at some
      // other prompt.
      ok = ok && caller.Step("Q", prompt::kReturning);
      // A more exact reason set by Download or StoreListing is not overwritten. Otherwise the
      // report names the prompt that never came and the last 400 characters received.
      if (!ok && report.failure.empty()) {
        const std::string tail = modem.received();
        report.failure = "stuck before " + caller.stuck() + " after: " + tail.substr(tail.size() > 400 ? tail.size() - 400 : 0);
      }
      // The exit is awaited after a failure too, but then the exit code does not replace the first
      // reason.
      const int exit_code = door.process().WaitExit(kPromptTimeout);
      if (report.failure.empty() && exit_code != 0) report.failure = "exit code " + std::to_string(exit_code);
      ++report.sessions;
    }
  }

  // A search of a list, the More prompts answered at random.
  bool Search(DemoCaller& caller, std::mt19937& random, NodeReport& report) {
    const char* const codes[] = {"609", "212", "201", "908", "815"};
    const char* const states[] = {"NJ", "NY", "TX", "ZZ"};
    const char* const texts[] = {"LUNAR", "BBS", "-555-", "HARBOR", "NOTHING"};
    // The missing column is why the draw below has three cases for list 1 and two for list 2.
    const int list = 1 + static_cast<int>(random() % 2);  // the second list has no state column
    if (!caller.OpenList(list)) return false;
    const std::vector<std::string_view> ends = {prompt::kMore, prompt::kSearchMenu};
    // Stays -1 when a step before the search itself fails, so that the check after the loop
    // catches it. Otherwise it is the index in ends: 0 for a More prompt, 1 for the search menu.
    int reached = -1;
    switch (random() % (list == 1 ? 3 : 2)) {
      case 0:
        if (caller.Step("A", prompt::kAreaCode)) reached = caller.StepAny(codes[random() % 5], ends);
        break;
      case 1:
        if (caller.Step("T", prompt::kText) && caller.Step(texts[random() % 5], prompt::kTextWhere)) {
          reached = caller.StepAny("E", ends);
        }
        break;
      default:
        if (caller.Step("S", prompt::kState)) reached = caller.StepAny(states[random() % 4], ends);
        break;
    }
    // The empty answer is Enter alone. The loop goes on until the search menu comes or a wait
    // fails.
    const char* const more_answers[] = {"", "Y", "N", "NS"};
    while (reached == 0) reached = caller.StepAny(more_answers[random() % 4], ends);
    if (reached < 0) return false;
    ++report.searches;
    return caller.Step("Q", prompt::kCommand);
  }

  // A download through sz on the door's side and rz on the caller's.
  bool Download(DemoCaller& caller, const std::string& modem_device, std::mt19937& random, NodeReport& report) {
    const int entry = static_cast<int>(random() % 3);
    const std::string name = kDownloadFiles[entry];
    // The steps are chained so that the first prompt that does not come ends the download, with
    // nothing typed after it.
    if (!caller.Step("D", prompt::kDownloadChoice) || !caller.Wait(prompt::kQuitChoice) ||
        !caller.Step(std::to_string(entry + 1), prompt::kProtocol) || !caller.Step("Z", prompt::kTransfer)) {
      return false;
    }
    // Counted before the receiver has run. If the transfer then fails, the node reports a failure
    // and the test fails in any case.
    ++report.downloads[name];
    // As a terminal program does, the receiver starts when the sender is there: one
    // started earlier talks to the door before the door has handed its line over.
    if (!caller.Wait(prompt::kZmodemStart)) return false;
    // A new directory for each download, so that an earlier file of the same name can neither get
    // in the way of rz nor pass for the new one.
    testing::TempDir inbox;
    const int received = caller.modem().Run({"rz", "-q"}, inbox.path(), kPromptTimeout);
    // An exit code of 0 is not enough: the received file must equal the board's copy byte for
    // byte.
    if (received != 0 || inbox.Read(name) != board.dir().Read("DOWNLIST/" + name)) {
      report.failure = "rz ended with " + std::to_string(received) + " for " + name;
      return false;
    }
    {
      // Held only for this block, from the end of rz until the door shows its download menu again.
      testing::LineKeeper until_the_door_is_back(modem_device);
      if (!caller.Wait(prompt::kDownloadChoice)) return false;
    }
    return caller.Wait(prompt::kQuitChoice) && caller.Step("Q", prompt::kCommand);
  }

  // A listing through the whole questionnaire, saved.
  bool StoreListing(DemoCaller& caller, int node, std::mt19937& random, NodeReport& report) {
    // The empty entries in these tables stand for questions answered with Enter alone.
    const char* const cities[] = {"Trenton, NJ", "", "Albany, NY", "A City Name Too Lo"};
    const char* const brands[] = {"Hayes", "USR-HST", ""};
    const char* const sizes[] = {"120", "1.2", "", "40"};
    const std::string comments[] = {"", "Soak test board", std::string(68, 'c')};
    testing::ListingChoices choices;
    // The first listing of node 3 gets 203-555-1000 and its next one 203-555-1001. The node's
    // digits and the count of saved listings keep the numbers unique across all nodes, and the
    // checks at the end rely on one record per phone.
    choices.phone = "2" + TwoDigits(node) + "-555-" + std::to_string(1000 + report.listings.size());
    choices.name = "Node " + TwoDigits(node) + " board " + std::to_string(report.listings.size());
    choices.city = cities[random() % 4];
    choices.speed = static_cast<char>('A' + random() % 4);
    choices.brand = brands[random() % 3];
    choices.unit = random() % 2 == 0 ? 'M' : 'G';
    choices.size = sizes[random() % 4];
    choices.fee = random() % 3 == 0;
    choices.mail = random() % 3 == 0;
    choices.voice = random() % 3 == 0;
    choices.pursuit = random() % 2 == 0;
    choices.starlink = random() % 2 == 0;
    choices.weekend = random() % 2 == 0;
    choices.comment = comments[random() % 3];
    std::vector<testing::Answer> answers = testing::Questionnaire(choices);
    // The last answer is held back because it brings up the summary. The position in the received
    // text has to be noted before it is sent.
    const testing::Answer comment = answers.back();
    answers.pop_back();
    if (!caller.Step("A", prompt::kDatabaseChoice) || !caller.Wait(prompt::kQuitChoice) ||
        !caller.Step("1", prompt::kDatabase) || !caller.Step("A", prompt::kPhone) || !caller.Steps(answers)) {
      return false;
    }
    // The search for the summary starts here, so that a ruled line from an earlier screen cannot
    // be taken for it.
    const std::size_t summary_from = caller.modem().received().size();
    if (!caller.Step(comment.keys, comment.next)) return false;
    StoredListing listing{choices.phone, {}};
    if (!SummaryLines(caller.modem().received().substr(summary_from), listing.lines)) {
      report.failure = "no summary for " + choices.phone;
      return false;
    }
    if (!caller.Step("S", prompt::kDatabaseMenu)) return false;
    // Recorded only once the door has returned to its menu after the save, so the report holds no
    // listing that was abandoned on the way.
    report.listings.push_back(listing);
    return caller.Step("Q", prompt::kCommand);
  }

  // The three record lines of the summary that precedes the save prompt.
  static bool SummaryLines(const std::string& received, testing::ListingLines& lines) {
    testing::TextLines text = testing::SplitLines(testing::WithoutEscapes(received));
    // The bound guarantees three more lines after the rule. A rule too close to the end is passed
    // over and the function returns false.
    for (std::size_t at = 0; at + 3 < text.lines.size(); ++at) {
      if (text.lines[at] == "\n" + std::string(78, '-')) {
        lines = {text.lines[at + 1], text.lines[at + 2], text.lines[at + 3]};
        return true;
      }
    }
    return false;
  }

  testing::DemoBoard board;
  std::vector<std::unique_ptr<PseudoTerminal>> lines;
  // New for each run, and shown by the test's trace when something fails.
  unsigned seed = std::random_device{}();
};

TEST_F(ManyNodes, TheSharedFilesHoldExactlyWhatEveryNodeDid) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::string problem;
  // The demo board comes with records of its own. They are counted before any door runs, so that
  // the final total can be split into old and new.
  const std::size_t demo_records = testing::ListingRecords(board.dir().Read("LIST/NEWBBS.USR"), problem).size();
  const auto started = std::chrono::steady_clock::now();
  const auto until = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(SoakSeconds()));
  // Given its full size before the threads start, so that the references they hold stay valid.
  std::vector<NodeReport> reports(kNodes);
  std::vector<std::thread> nodes;
  for (int node = 1; node <= kNodes; ++node) {
    // The node number is captured by value because the loop changes it while the threads run.
    nodes.emplace_back([this, node, until, &reports] { RunNode(node, until, reports[static_cast<std::size_t>(node - 1)]); });
  }
  for (std::thread& node : nodes) node.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  int sessions = 0, searches = 0, downloads = 0, listings = 0;
  for (int node = 1; node <= kNodes; ++node) {
    const NodeReport& report = reports[static_cast<std::size_t>(node - 1)];
    EXPECT_EQ(report.failure, "") << "node " << node;
    sessions += report.sessions;
    searches += report.searches;
    for (const auto& [name, count] : report.downloads) downloads += count;
    listings += static_cast<int>(report.listings.size());
  }
  std::printf("%d nodes, %.1f s: %d sessions, %d searches, %d downloads, %d listings stored\n", kNodes, seconds,
              sessions, searches, downloads, listings);

  // Every line of the log is one that a node reported, whole.
  testing::TextLines log = testing::SplitLines(board.dir().Read("VINTA.LOG"));
  EXPECT_TRUE(log.whole);
  std::map<std::string, std::map<std::string, int>> logged_downloads;  // by caller, by file
  std::map<std::string, std::set<std::string>> logged_listings;        // by caller: phones
  for (const std::string& line : log.lines) {
    testing::LogEntry entry = testing::ParseLogLine(line);
    ASSERT_TRUE(entry.well_formed) << "[" << line << "]";
    // " Downloaded " and " Added BBS# " are both exactly 12 characters long, so one cut separates
    // the words from the value for either kind of event.
    const std::string words = entry.event.substr(0, 12);
    const std::string value = entry.event.substr(12);
    if (words == " Downloaded ") {
      // The file name ends at the first space; the rest of the event is not compared.
      ++logged_downloads[entry.name][value.substr(0, value.find(' '))];
    } else {
      // No other event is accepted, so a stray line in the log fails the test.
      ASSERT_EQ(words, " Added BBS# ") << line;
      EXPECT_TRUE(logged_listings[entry.name].insert(value).second) << "logged twice: " << line;
    }
  }
  EXPECT_EQ(log.lines.size(), static_cast<std::size_t>(downloads + listings));

  std::vector<testing::ListingLines> records = testing::ListingRecords(board.dir().Read("LIST/NEWBBS.USR"), problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(records.size(), demo_records + static_cast<std::size_t>(listings));
  std::map<std::string, std::vector<testing::ListingLines>> records_by_phone;
  // The phone number takes 12 characters from offset 9 of a record's first line.
  for (const testing::ListingLines& record : records) records_by_phone[record[0].substr(9, 12)].push_back(record);

  for (int node = 1; node <= kNodes; ++node) {
    SCOPED_TRACE("node " + std::to_string(node));
    const NodeReport& report = reports[static_cast<std::size_t>(node - 1)];
    // The board was given SOAK and NODE07, but the log is expected to show "Soak Node07".
    const std::string caller = "Soak Node" + TwoDigits(node);
    // A caller missing from the log gets an empty map here, which equals the report of a node that
    // downloaded nothing.
    EXPECT_EQ(logged_downloads[caller], report.downloads);
    std::set<std::string> phones;
    for (const StoredListing& listing : report.listings) {
      phones.insert(listing.phone);
      // A size of 0 means a lost record, more than 1 a record stored twice. The test stops here
      // because the next line reads the first element.
      ASSERT_EQ(records_by_phone[listing.phone].size(), 1u) << listing.phone;
      // The stored record must match the three lines that the caller saw before saving.
      EXPECT_EQ(records_by_phone[listing.phone][0], listing.lines);
    }
    EXPECT_EQ(logged_listings[caller], phones);
  }

  // All doors have ended by now, so a lock that can still be had shows that none was left behind
  // on the shared files.
  EXPECT_TRUE(testing::ExclusivelyLockable(board.dir().Path("VINTA.LOG")));
  EXPECT_TRUE(testing::ExclusivelyLockable(board.dir().Path("LIST/NEWBBS.USR")));
}

}  // namespace
}  // namespace vinta
