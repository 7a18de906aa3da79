#include "session/caller_io.h"

#include <gtest/gtest.h>

#include "serial/serial_port.h"
#include "session/pager.h"
#include "session/start_up.h"
#include "support/door_scenario.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;

// A door talking to a remote caller, its port open, with an hour to go.
class CallerIoTest : public ::testing::Test {
 protected:
  CallerIoTest() : door(scenario.Prepare()) {
    door.session.budget.EndSecond = scenario.clock.SecondsSinceMidnight() + 3600;
    door.session.PortNumber = 1;
    OpenPort(door.equipment.port, door.session, door.config);
  }
  // What the caller received since the last look.
  std::string Take() {
    door.equipment.port.FlushOutput();
    return scenario.line.TakeSent();
  }
  void SendLines(int count) {
    for (int i = 0; i < count; ++i) door.terminal.Send("line");
  }

  // Must stay above door: members are initialised in the order of their declaration, and door is
  // bound to what scenario.Prepare() returns.
  DoorScenario scenario;
  Door& door;
};

TEST_F(CallerIoTest, ColourSequencePrecedesEachLineAndResetsTheColourState) {
  door.session.ColourMode = true;
  door.terminal.Say(kMenuColour, "cyan");
  door.terminal.Send("plain");
  door.io.Foreground = 7;
  door.io.Background = 7;
  door.terminal.Send("same colours");
  EXPECT_EQ(Take(), "\x1b[36;40;1mcyan\r\n\x1b[37;40mplain\r\nsame colours\r\n");
  EXPECT_EQ(door.io.Foreground, 7);
  EXPECT_EQ(door.io.Background, 7);
}

TEST_F(CallerIoTest, PromptInColourEndsWithTheResetSequence) {
  door.session.ColourMode = true;
  door.session.ResetSequence = "\x1b[0m";
  door.terminal.Prompt(kPromptColour, "Name? ");
  EXPECT_EQ(Take(), "\x1b[37;40;1mName? \x1b[0m");
  EXPECT_EQ(scenario.console.attribute(), 0x07);
}

TEST_F(CallerIoTest, MorePromptComesAfterTwentyOneLinesOrTwentyThreeWhenListing) {
  for (PageKind kind : {PageKind::kScreen, PageKind::kListing}) {
    const bool listing = kind == PageKind::kListing;
    const Pager pager(door.terminal, kind);
    scenario.CallerTypes("\r");
    SendLines(listing ? 22 : 20);
    EXPECT_EQ(Take().find("More"), std::string::npos);
    door.terminal.Send("line");
    std::string sent = Take();
    EXPECT_NE(sent.find("More [Y]es,(N)o,(NS)? "), std::string::npos) << listing;
    // In a listing the prompt line is blanked instead of ended.
    EXPECT_EQ(sent.find("\r" + std::string(46, ' ') + "\r") != std::string::npos, listing);
  }
}

// Paging belongs to the listing: before a pager and after its end no page is full,
// and a pager within one pages for itself while it lasts.
TEST_F(CallerIoTest, OnlyALiveListingPages) {
  SendLines(30);
  {
    const Pager outer(door.terminal, PageKind::kListing);
    {
      const Pager inner(door.terminal, PageKind::kScreen);
      scenario.CallerTypes("\r");
      SendLines(21);
      EXPECT_NE(Take().find("line\r\n\nMore"), std::string::npos) << "the inner pager's page, on a line of its own";
    }
    scenario.CallerTypes("\r");
    SendLines(23);
    EXPECT_NE(Take().find("More"), std::string::npos) << "the outer pager's page again";
  }
  SendLines(30);
  EXPECT_EQ(Take().find("More"), std::string::npos);
}

TEST_F(CallerIoTest, MoreAnswers) {
  struct Case {
    std::string typed;
    bool stopped;
    bool turned;
    bool paging_after;
  };
  const Case cases[] = {{"no\r", true, true, true}, {"n\r", true, true, true}, {"ns\r", false, false, false},
                        {"y\r", false, true, true}, {"\r", false, true, true}, {"know\r", true, true, true}};
  for (const Case& c : cases) {
    Pager pager(door.terminal, PageKind::kListing);
    SendLines(22);
    scenario.CallerTypes(c.typed);
    door.terminal.Send("line");
    EXPECT_EQ(pager.Stopped(), c.stopped) << c.typed;
    EXPECT_EQ(pager.PageTurned(), c.turned) << c.typed;
    Take();
    // The answer begins a page: the next More prompt comes 23 lines on, if at all.
    if (c.paging_after) scenario.CallerTypes("\r");
    SendLines(22);
    EXPECT_EQ(Take().find("More"), std::string::npos) << c.typed;
    door.terminal.Send("line");
    EXPECT_EQ(Take().find("More") != std::string::npos, c.paging_after) << c.typed;
    pager.PageBegins(3);
    EXPECT_FALSE(pager.PageTurned()) << c.typed;
  }
}

TEST_F(CallerIoTest, AskFiltersEchoesAndKeepsAtMost161Characters) {
  struct Case {
    std::string typed;
    std::string echoed;
    std::string stored;
  };
  const std::string long_line(170, 'a');
  const Case cases[] = {
      {"a+b~c\r", "abc\r\n", "ABC"},
      {"\b\bx\by\r", "x\b \by\r\n", "Y"},
      {std::string("a\x01\x80\xff\x1b"
                   "b\r",
                   7),
       "ab\r\n", "AB"},
      // DEL is what the backspace key of today's terminals sends.
      {"ab\x7f\x7f\x7f"
       "c\x7f"
       "d\r",
       "ab\b \b\b \bc\b \bd\r\n", "D"},
      {long_line + "\r", long_line + "\r\n", std::string(161, 'A')},
      // A key's sequence is one key: never echoed, never stored. Delete erases.
      {"\x1b[Aq\x1bOB\x1b[1;5C\r", "q\r\n", "Q"},
      {"ab\x1b[3~c\r", "ab\b \bc\r\n", "AC"},
      {"\x1b[200~d\x1b[201~\r", "d\r\n", "D"},
      {"\x1b[5;2Rq\r", "q\r\n", "Q"},  // a cursor position report that came late
      {"q\n", "q\r\n", "Q"},
  };
  for (const Case& c : cases) {
    Take();
    scenario.CallerTypes(c.typed);
    EXPECT_EQ(door.terminal.Ask(), c.stored);
    EXPECT_EQ(Take(), c.echoed);
  }
}

TEST_F(CallerIoTest, AnswersAreUpperCasedUnlessTheCaseIsKept) {
  scenario.CallerTypes("Mixed\r");
  EXPECT_EQ(door.terminal.AskKeepingCase(), "Mixed");
  scenario.CallerTypes("Mixed\r");
  EXPECT_EQ(door.terminal.Ask(), "MIXED");
}

TEST_F(CallerIoTest, TypingBeforeThePromptIsDiscarded) {
  scenario.line.Type("early");
  scenario.CallerTypes("late\r");
  EXPECT_EQ(door.terminal.Ask(), "LATE");
}

// A sequence that began before the prompt is discarded with the rest of what came
// early, but its end, which comes after, is no text either.
TEST_F(CallerIoTest, ASequenceCutByTheDiscardIsStillSwallowedWhole) {
  scenario.line.Type("early\x1b[5;");
  scenario.CallerTypes("2Rq\r");
  EXPECT_EQ(door.terminal.Ask(), "Q");
  EXPECT_EQ(Take(), "q\r\n");
}

// With XON/XOFF a write first reads what the caller sent, to see his XOFF: keys
// typed meanwhile are then in the ring and no longer on the line's descriptor.
TEST(CallerIoHandshake, KeysReadWhileOutputWasHeldAreTakenWithoutWaiting) {
  DoorScenario scenario;
  Door& door = scenario.Prepare();
  door.config.Handshake = 1;
  door.session.PortNumber = 1;
  door.session.budget.EndSecond = scenario.clock.SecondsSinceMidnight() + 3600;
  OpenPort(door.equipment.port, door.session, door.config);
  serial::SerialPort& port = door.equipment.port;
  scenario.line.Type("\x13");
  ASSERT_FALSE(port.PortHasChar());
  SendToCaller(door, "Command? ");
  scenario.line.Type(std::string(800, 'm'));
  scenario.line.Type("\x11");
  double before = scenario.clock.SecondsSinceMidnight();
  AwaitInput(door, 60);
  EXPECT_LT(scenario.clock.SecondsSinceMidnight() - before, 1) << "no wait with keys in the ring";
  EXPECT_EQ(scenario.line.TakeSent(),
            "\x13"
            "Command? ")
      << "the full ring stopped the caller";
  std::string typed;
  while (port.PortHasChar()) typed += static_cast<char>(port.PortReadChar());
  EXPECT_EQ(typed, std::string(800, 'm'));
  EXPECT_EQ(scenario.line.TakeSent(), "\x11") << "and reading it lets him go on";
}

TEST(CallerIoText, CentreText) {
  struct Case {
    std::size_t length;
    std::size_t blanks;
  };
  // 40 - length / 2 - 1, halves to the even neighbour.
  const Case cases[] = {{0, 39}, {1, 38}, {2, 38}, {5, 36}, {7, 36}, {78, 0}, {79, 0}};
  for (const Case& c : cases) {
    std::string text(c.length, 'x');
    CentreText(text);
    EXPECT_EQ(text.size() - c.length, c.blanks) << c.length;
  }
}

// Zero and positive numbers get a blank where a negative one has its minus.
TEST(CallerIoText, NumbersAreWrittenWithTheirSignPlace) {
  EXPECT_EQ(NumberText(25), " 25");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-3), "-3");
}

}  // namespace
}  // namespace vinta::session
