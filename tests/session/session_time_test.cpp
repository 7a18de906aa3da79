/*
 * Plays scripted sessions against a settable clock and checks when they end, what the caller and
 * the sysop's screen show, and how chats, idle minutes and midnight change the reckoning. A
 * typical test writes the board's files, queues keys and passing time in order, then calls Run and
 * checks the text and the clock. When the script runs out, the clock goes on until a limit ends
 * the session, so a test that wants an early end must queue a quit. The expected figures follow
 * two rules: a limit strikes one second after it is reached, and the prompt shows one minute more
 * than is left.
 */
#include <gtest/gtest.h>

#include "machine/keyboard.h"
#include "session/caller_io.h"
#include "session/session_clock.h"
#include "session/start_up.h"
#include "support/door_scenario.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;
using testing::NodeConfigLine;

// F8 ends a remote caller's session and F10 opens a chat with him; both are told apart by scan
// code. ESC, which closes the chat, arrives as an ordinary character.
constexpr machine::PcKey kF8{machine::KeyKind::kExtended, machine::scan::kF8};
constexpr machine::PcKey kF10{machine::KeyKind::kExtended, machine::scan::kF10};
constexpr machine::PcKey kEsc{machine::KeyKind::kCharacter, 27};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SessionTime, MinutesGrantedByConfigurationDropFileAndLocalRun) {
  struct Case {
    int configured;
    int board;
    std::string shown;
  };
  // Zero configured minutes leave the choice to the board, so its 45 show as 46. A configured
  // figure replaces the board's: 30 shows as 31 although the board allows 45, and 600 is cut to
  // 546, shown as 547. A board figure below zero counts as nothing left, so -5 shows as 1, and the
  // caller still reaches the prompt.
  const Case cases[] = {{0, 45, "(John, 46 min left)"},
                        {30, 45, "(John, 31 min left)"},
                        {600, 45, "(John, 547 min left)"},
                        {0, -5, "(John, 1 min left)"}};
  for (const Case& c : cases) {
    DoorScenario scenario;
    scenario.WriteRemoteBoard(c.configured, c.board);
    scenario.CallerTypes("Q\r");
    scenario.Run();
    EXPECT_TRUE(Has(scenario.Received(), c.shown)) << c.configured << " " << c.board;
  }
}

TEST(SessionTime, LocalRunHasNinetyMinutesAndReturnsToTheMenu) {
  DoorScenario scenario;
  scenario.PrepareLocalRun();
  // Queued ahead of the Q, so it reads the status row while the session is still on.
  scenario.Then([&] { EXPECT_TRUE(Has(scenario.Screen().Row(25), " 91 Min left")); });
  scenario.SysopTypes("Q\r");
  // This Enter answers the closing pause, after which the run counts as over.
  scenario.SysopTypes("\r");
  scenario.Run();
  EXPECT_TRUE(scenario.local_run_over());
  EXPECT_TRUE(Has(scenario.Screen().Text(), "Press [ENTER] to Continue"));
  EXPECT_TRUE(scenario.line.OpenedPorts().empty());
}

TEST(SessionTime, NoInputEndsTheSessionAfterTheIdleMinutes) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  double start = scenario.clock.SecondsSinceMidnight();
  scenario.Run();
  EXPECT_TRUE(Has(scenario.Received(), "\nNo input in 3 minutes.\n\r\n"));
  // Three idle minutes are 180 seconds, and the session still stands at 180.
  EXPECT_EQ(scenario.clock.SecondsSinceMidnight() - start, 181);
}

TEST(SessionTime, LocalRunHasNoIdleLimitButATimeLimit) {
  DoorScenario scenario;
  scenario.PrepareLocalRun();
  double start = scenario.clock.SecondsSinceMidnight();
  scenario.Run();
  EXPECT_TRUE(Has(scenario.Screen().Text(), "TIME LIMIT EXCEEDED."));
  // No key is pressed in 90 minutes, far beyond the three that end a remote caller's session, so
  // the time limit is the only one that can strike.
  EXPECT_EQ(scenario.clock.SecondsSinceMidnight() - start, 90 * 60 + 1);
}

TEST(SessionTime, TimeLimitEndsTheSessionWhileItWaits) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard(1);
  // The Enters at 25 and 50 seconds must not extend the one minute granted. The scenario's clock
  // starts at noon, so the end is at 12:01:01.
  for (int i = 0; i < 2; ++i) {
    scenario.TimePasses(25);
    scenario.CallerTypes("\r");
  }
  scenario.Run();
  EXPECT_TRUE(Has(scenario.Received(), "\nTIME LIMIT EXCEEDED.\r\n"));
  EXPECT_TRUE(Has(scenario.Received(), "\nReturning you to Test Board....\n"));
  EXPECT_EQ(scenario.clock.SecondsSinceMidnight(), 12 * 3600 + 61);
}

TEST(SessionTime, ASessionRunsOnPastMidnight) {
  DoorScenario scenario;
  scenario.clock.Set(23 * 3600 + 50 * 60);
  scenario.WriteRemoteBoard(30);
  // Seventeen waits of 100 seconds use 1700 of the 1800 granted. No gap reaches the idle limit of
  // 180 seconds, nor do the last 100, so the time limit ends the session, at 00:20:01.
  for (int i = 0; i < 17; ++i) {
    scenario.TimePasses(100);
    scenario.CallerTypes("\r");
  }
  scenario.Run();
  EXPECT_TRUE(Has(scenario.Received(), "TIME LIMIT EXCEEDED."));
  EXPECT_EQ(scenario.clock.day(), 16);
  EXPECT_EQ(scenario.clock.SecondsSinceMidnight(), 20 * 60 + 1);
  // The flag says that the end still lies beyond a midnight to come; it must be down once the end
  // has been moved into the new day.
  EXPECT_FALSE(scenario.door().session.budget.MidnightPending);
}

constexpr double kHour = 3600;
constexpr double kMinute = 60;

// A remote caller with the given minutes whose idle limit (an hour) stays out of the way.
void WriteLongIdleBoard(DoorScenario& scenario, int minutes) {
  scenario.WriteRemoteBoard(minutes);
  std::string config = NodeConfigLine(2, minutes);
  // Replaces the first field that is a bare 3, so no earlier field may hold that value. Without a
  // match, find gives npos and replace throws instead of leaving the limit at three minutes.
  config.replace(config.find(",3,"), 3, ",60,");
  scenario.WriteFile("VINTA1.DEF", config);
}

// The session ends in the first second past its end, whichever side of midnight
// that is and however close to it.
TEST(SessionTime, TheTimeLimitHoldsAtMidnight) {
  struct Case {
    double start;
    int day;
    double ends;
  };
  // One minute and one second are added to each start: 23:58:58 gives 23:59:59, second 86399 of
  // the same day, and a start one second later gives second 0 of day 16.
  const Case cases[] = {{23 * kHour + 58 * kMinute + 58, 15, 86399},
                        {23 * kHour + 58 * kMinute + 59, 16, 0},
                        {23 * kHour + 59 * kMinute, 16, 1},
                        {23 * kHour + 59 * kMinute + 30, 16, 31}};
  for (const Case& c : cases) {
    DoorScenario scenario;
    scenario.clock.Set(c.start);
    WriteLongIdleBoard(scenario, 1);
    scenario.Run();
    EXPECT_TRUE(Has(scenario.Received(), "\nTIME LIMIT EXCEEDED.\r\n")) << c.start;
    EXPECT_EQ(scenario.clock.day(), c.day) << c.start;
    EXPECT_EQ(scenario.clock.SecondsSinceMidnight(), c.ends) << c.start;
  }
}

// Every line shown while the session's end lies past midnight asks whether its last
// seconds before midnight have come, when the output pauses once across midnight. The
// lines read the date no more often however many they are, and a midnight that passed
// while nothing was shown still moves the end into the new day at the next line.
TEST(SessionTime, LinesShownBeforeMidnightReadTheDateOnlyAroundIt) {
  struct Case {
    double at;
    double unseen;  // seconds that pass after the end is set, before the lines
    bool pauses;
  };
  // The pause comes from 86398 on, not yet at 86397.5. In the last case the clock goes from 23:50
  // to 00:10 before a line is sent, so midnight is already over and nothing has to pause.
  const Case cases[] = {{23 * kHour, 0, false},
                        {86397.5, 0, false},
                        {86398, 0, true},
                        {86399.5, 0, true},
                        {23 * kHour + 50 * kMinute, 20 * kMinute, false}};
  for (const Case& c : cases) {
    int date_reads[2] = {0, 0};
    for (int lines : {2, 500}) {
      DoorScenario scenario;
      Door& door = scenario.Prepare();
      // The lines are sent without Run, so the port has to be opened by hand.
      door.session.PortNumber = 1;
      OpenPort(door.equipment.port, door.session, door.config);
      scenario.clock.Set(c.at);
      // Two hours from any of these starts end beyond midnight, so EndSecond exceeds 86400: from
      // 23:00 it is 82800 + 7200 = 90000.
      SetTimeLeft(door.session.budget, WholeSecondsNow(ClockOf(door)), 2 * kHour);
      const float end = door.session.budget.EndSecond;
      scenario.clock.Advance(c.unseen);
      const double before = scenario.clock.SecondsSinceMidnight();
      const int reads_before = scenario.clock.date_reads();
      for (int line = 0; line < lines; ++line) door.terminal.Send("line");
      // The comparison picks the slot: 0 for two lines, 1 for 500. Equal counts at the end prove
      // that the reads don't grow with the lines.
      date_reads[lines > 2] = scenario.clock.date_reads() - reads_before;
      // The pause crosses midnight, where the later reading is the smaller number; a plain
      // subtraction would come out negative.
      const double paused = platform::SecondsBetween(before, scenario.clock.SecondsSinceMidnight());
      EXPECT_EQ(paused >= 4, c.pauses) << c.at << " " << lines;
      EXPECT_LT(paused, 5) << c.at << " " << lines;
      const bool past_midnight = c.pauses || c.unseen > 0;
      EXPECT_EQ(door.session.budget.MidnightPending, !past_midnight) << c.at << " " << lines;
      // Moving the end into the new day takes off one day of seconds: set at 86398, it is 93598
      // and becomes 7198.
      EXPECT_EQ(door.session.budget.EndSecond, past_midnight ? end - 86400 : end) << c.at << " " << lines;
    }
    EXPECT_EQ(date_reads[1], date_reads[0]) << c.at << ": the date read for every line";
  }
}

TEST(SessionTime, TheIdleLimitHoldsAcrossMidnight) {
  DoorScenario scenario;
  scenario.clock.Set(23 * kHour + 58 * kMinute);
  scenario.WriteRemoteBoard(30);
  scenario.Run();
  EXPECT_TRUE(Has(scenario.Received(), "\nNo input in 3 minutes.\n"));
  EXPECT_EQ(scenario.clock.day(), 16);
  // From 23:58 the 181 seconds reach 00:01:01. The 30 minutes granted keep the time limit out of
  // the way.
  EXPECT_EQ(scenario.clock.SecondsSinceMidnight(), kMinute + 1);
}

// The end (23:55) passes while a transfer program has the line, from 23:50 to 00:05.
TEST(SessionTime, AnEndThatPassesDuringATransferOverMidnightEndsTheSession) {
  DoorScenario scenario;
  scenario.clock.Set(23 * kHour + 50 * kMinute);
  WriteLongIdleBoard(scenario, 5);
  scenario.WriteFile("VINTA.DWN", "USBBS.LST   The national list\r\n");
  scenario.WriteFile("DOWNLIST/USBBS.LST", std::string(1000, 'u'));
  scenario.WriteFile("VINTA.PRO", "Z  Zmodem\r\nsz\r\n\r\n");
  // Stands in for the transfer program: the 15 minutes pass inside the command, while the door
  // cannot look at the clock.
  scenario.OnCommand([&](const std::string&) {
    scenario.clock.Advance(15 * kMinute);
    return platform::CommandOutcome{};
  });
  scenario.CallerTypes("D\r");
  scenario.CallerTypes("1\r");
  scenario.CallerTypes("Z\r");
  scenario.Run();
  ASSERT_EQ(scenario.commands().size(), 1u);
  EXPECT_TRUE(Has(scenario.Received(), "\nTIME LIMIT EXCEEDED.\r\n"));
  EXPECT_EQ(scenario.clock.day(), 16);
  // At 00:05 the clock reads 300 while the end was at 86100, so comparing the bare numbers would
  // find plenty of time left.
  EXPECT_GE(scenario.clock.SecondsSinceMidnight(), 5 * kMinute);
  EXPECT_LT(scenario.clock.SecondsSinceMidnight(), 6 * kMinute) << "ended at the first look after the transfer";
}

// Twenty minutes are left when the sysop starts a chat that ends at 00:10: they are
// all still there after it, whether the end lay beyond midnight or not.
TEST(SessionTime, AChatOverMidnightKeepsItsCredit) {
  struct Case {
    double start;
    int minutes;
    double chat_from;
  };
  // The first end, 00:10, lies beyond midnight when the chat starts, the second, 23:50, before it.
  // In the third, 20 of 40 minutes are used before the chat. Each time 20 remain, so the session
  // ends at 00:30:01.
  const Case cases[] = {{23 * kHour + 50 * kMinute, 20, 23 * kHour + 50 * kMinute},
                        {23 * kHour + 30 * kMinute, 20, 23 * kHour + 30 * kMinute},
                        {23 * kHour + 30 * kMinute, 40, 23 * kHour + 50 * kMinute}};
  for (const Case& c : cases) {
    DoorScenario scenario;
    scenario.clock.Set(c.start);
    WriteLongIdleBoard(scenario, c.minutes);
    scenario.TimePasses(c.chat_from - c.start);
    scenario.SysopPresses(kF10);
    // Brings the clock to 00:10 of the next day: from 23:50 that is 87000 - 85800 = 1200 seconds.
    scenario.TimePasses(86400 + 10 * kMinute - c.chat_from);
    scenario.SysopPresses(kEsc);
    scenario.CallerTypes("\r");
    scenario.Run();
    const std::string received = scenario.Received();
    std::size_t end = received.find("\nChat mode terminated\n");
    ASSERT_NE(end, std::string::npos) << c.start;
    EXPECT_TRUE(Has(received.substr(end), "(John, 21 min left) Enter BBSVINTA Command? ")) << c.start;
    EXPECT_EQ(scenario.clock.day(), 16) << c.start;
    EXPECT_EQ(scenario.clock.SecondsSinceMidnight(), 30 * kMinute + 1) << c.start;
  }
}

TEST(SessionTime, ChatIsNotChargedAndShowsThePromptAgain) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  scenario.SysopPresses(kF10);
  // Ten minutes without a key exceed the three idle minutes, yet the chat goes on, and the prompt
  // after it still shows 46.
  scenario.TimePasses(600);
  scenario.CallerTypes(
      "hix\x7f"
      "\r");
  scenario.SysopTypes("ok");
  scenario.SysopPresses(kEsc);
  scenario.CallerTypes("Q\r");
  scenario.Run();
  const std::string received = scenario.Received();
  const std::string prompt = "(John, 46 min left) Enter BBSVINTA Command? ";
  std::size_t chat = received.find("Hello John, This is Sysop in 2 way chat mode,");
  ASSERT_NE(chat, std::string::npos);
  EXPECT_TRUE(Has(received.substr(chat), "hix\b \b\r\nok")) << "DEL erases in a chat too";
  std::size_t end = received.find("\nChat mode terminated\n", chat);
  ASSERT_NE(end, std::string::npos);
  EXPECT_TRUE(Has(received.substr(end), prompt));
  EXPECT_TRUE(Has(scenario.Screen().Text(), "[ Press ESC to end chat mode ]"));
}

// However the caller's terminal ends a line, each Enter is one new line at column 1
// on both screens.
TEST(SessionTime, ChatLinesEndAlikeForCrLfAndCrLf) {
  // The pair must count as one Enter; if each of its characters ended a line, an empty line would
  // follow every text.
  for (const std::string& enter : {std::string("\r"), std::string("\n"), std::string("\r\n")}) {
    DoorScenario scenario;
    scenario.WriteRemoteBoard();
    scenario.SysopPresses(kF10);
    scenario.CallerTypes("one" + enter + "two" + enter);
    scenario.SysopPresses(kEsc);
    scenario.CallerTypes("Q\r");
    scenario.Run();
    const std::string received = scenario.Received();
    EXPECT_TRUE(Has(received, "mode,\r\none\r\ntwo\r\n\x1b[37;40;1m\nChat mode terminated")) << received;
    const std::string screen = scenario.Screen().Text();
    EXPECT_TRUE(Has(screen, "\none\ntwo\n")) << screen;
  }
}

// In a chat the caller's key sequences show nowhere, his Delete erases, and an ESC
// of his own that no sequence follows is shown like any character.
TEST(SessionTime, ChatShowsACallersEscapeButNotHisKeySequences) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  scenario.SysopPresses(kF10);
  // Up arrow is swallowed, Delete rubs out the b, the cursor report is swallowed, and the last ESC
  // stands alone.
  scenario.CallerTypes("a\x1b[Ab\x1b[3~\x1b[5;2R\x1b");
  // Without this second the c would follow the ESC directly, and the two could be taken for the
  // start of a key sequence.
  scenario.TimePasses(1);
  scenario.CallerTypes("c\r");
  scenario.SysopPresses(kEsc);
  scenario.CallerTypes("Q\r");
  scenario.Run();
  // The expected text is split after the ESC because a hexadecimal escape takes in all hex digits
  // that follow, and c is one.
  EXPECT_TRUE(Has(scenario.Received(),
                  "mode,\r\nab\b \b\x1b"
                  "c\r\n\x1b[37;40;1m\nChat mode terminated"))
      << scenario.Received();
}

TEST(SessionTime, F8AtAMorePromptEndsWithoutTheEpilogue) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  std::string help;
  // Forty lines are more than one page, so the help stops at the More prompt and F8 arrives there,
  // not at the command prompt.
  for (int i = 0; i < 40; ++i) help += "help line\r\n";
  scenario.WriteFile("VINTA.HLP", help);
  scenario.WriteFile("VINTA.EPI", "Goodbye from the epilogue\r\n");
  scenario.CallerTypes("H\r");
  scenario.SysopPresses(kF8);
  scenario.Run();
  const std::string received = scenario.Received();
  EXPECT_TRUE(Has(received, "More [Y]es,(N)o,(NS)? "));
  EXPECT_TRUE(Has(received, "Returning you to Test Board...."));
  EXPECT_FALSE(Has(received, "Goodbye from the epilogue"));
}

TEST(SessionTime, SysopKeysAreRefusedInALocalRun) {
  DoorScenario scenario;
  scenario.PrepareLocalRun();
  scenario.SysopPresses(kF8);
  scenario.Then([&] { EXPECT_TRUE(Has(scenario.Screen().Text(), "[F8] not available in local mode")); });
  scenario.SysopPresses(kF10);
  scenario.Then([&] { EXPECT_TRUE(Has(scenario.Screen().Text(), "Chat is not available in local mode.")); });
  // Both refusals leave the session running, so it still takes Q, and then the Enter for the
  // closing pause.
  scenario.SysopTypes("Q\r\r");
  scenario.Run();
  EXPECT_TRUE(scenario.local_run_over());
}

}  // namespace
}  // namespace vinta::session
