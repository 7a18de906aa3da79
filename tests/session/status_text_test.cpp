/*
 * Compares whole status lines built from a DoorSession, so a field that moves by one column fails.
 * The expected texts put the name at offset 0, BBSVINTA at 31, the node at 41, the minutes at 49
 * and the keys at 64. Where two fields overlap, the one further right wins.
 */
#include "session/status_text.h"

#include <gtest/gtest.h>

#include "machine/control_bytes.h"

namespace vinta::session {
namespace {

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

TEST(StatusText, FieldsStandAtTheirColumnsAndLongOnesRunOnUnderTheNext) {
  struct Case {
    const char* what;
    std::string first, last, node, minutes;
    std::string expected;
  };
  const std::string keys = "F8=End F10=Chat";
  const std::string standin(1, machine::kControlStandIn);
  // The second case's name has 20 + 1 + 30 = 51 characters: its b's show again at offsets 39 and
  // 47, and its last two, at 49 and 50, lie under the minutes.
  const Case cases[] = {
      {"plain", "John", "Smith", "1", " 91",
       "John Smith" + Blanks(21) + "BBSVINTA" + Blanks(2) + "Node 1" + Blanks(2) + " 91 Min left" + Blanks(3) + keys +
           " "},
      {"a name past the program's column shows where the program's name leaves room", std::string(20, 'a'),
       std::string(30, 'b'), "1", " 5",
       std::string(20, 'a') + " " + std::string(10, 'b') + "BBSVINTA" + "bb" + "Node 1" + "bb" + " 5 Min left" +
           Blanks(4) + keys + " "},
      {"a long node and minutes are covered by the next field", "Al", "Bo", "ABCDEFGHIJ", "123456",
       "Al Bo" + Blanks(26) + "BBSVINTA" + Blanks(2) + "Node ABC" + "123456 Min left" + keys + " "},
      {"CP437 letters stay, a control byte is shown as its stand-in", "J\x81rgen", "M\x1b[2J", "2", "10",
       "J\x81rgen M" + standin + "[2J" + Blanks(19) + "BBSVINTA" + Blanks(2) + "Node 2" + Blanks(2) + "10 Min left" +
           Blanks(4) + keys + " "},
  };
  for (const Case& c : cases) {
    // A new session for each case keeps one case's fields out of the next.
    DoorSession session;
    session.CallerFirstName = c.first;
    session.CallerLastName = c.last;
    session.NodeId = c.node;
    session.budget.MinutesLeftText = c.minutes;
    EXPECT_EQ(StatusText(session), c.expected) << c.what;
  }
}

TEST(StatusText, NothingRunsPastTheEightiethColumn) {
  DoorSession session;
  // Forty nines from offset 49 would reach 88; the keys cover 64 to 78, which leaves a single 9 at
  // 79.
  session.budget.MinutesLeftText = std::string(40, '9');
  const std::string text = StatusText(session);
  ASSERT_EQ(text.size(), 80u);
  EXPECT_EQ(text.substr(64), "F8=End F10=Chat9") << "the minutes run on under the keys to the last column";
}

}  // namespace
}  // namespace vinta::session
