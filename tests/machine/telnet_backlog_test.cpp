/*
 * Exercises the queue of telnet answers waiting to go out to a client. Add drops an answer that
 * repeats the last one still waiting for the same option and side, Sent takes bytes off the front,
 * and Unsent shows what remains. Sending may stop in the middle of a command, so the tests also
 * follow partly sent ones.
 */
#include "machine/telnet_backlog.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/telnet_option.h"

namespace vinta::machine {
namespace {

using namespace telnet;

// The braces build the string from three chars, so an option of 0 is kept as a byte, not taken as
// an end of text.
std::string Iac(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

TEST(TelnetBacklog, AnAnswerIsAddedOnlyWhenItChangesWhatTheClientWillHear) {
  struct Case {
    const char* what;
    std::string added;
    std::string waiting;
  };
  // A repeat need not be adjacent to be dropped, as the second case shows; in the last, the WONT
  // between makes the second WILL news again.
  const Case cases[] = {
      {"a refusal repeated is answered once", Iac(kWont, 5) + Iac(kWont, 5) + Iac(kWont, 5), Iac(kWont, 5)},
      {"the same words about another option", Iac(kWont, 5) + Iac(kWont, 6) + Iac(kWont, 5),
       Iac(kWont, 5) + Iac(kWont, 6)},
      {"the door's side and the client's are apart", Iac(kWont, 5) + Iac(kDont, 5) + Iac(kWont, 5),
       Iac(kWont, 5) + Iac(kDont, 5)},
      {"a change of mind and back is heard in order", Iac(kWill, kEcho) + Iac(kWont, kEcho) + Iac(kWill, kEcho),
       Iac(kWill, kEcho) + Iac(kWont, kEcho) + Iac(kWill, kEcho)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TelnetBacklog backlog;
    backlog.Add(c.added);
    EXPECT_EQ(backlog.Unsent(), c.waiting);
  }
}

TEST(TelnetBacklog, ACommandBegunIsFinishedFirstAndNotCountedAsWaiting) {
  TelnetBacklog backlog;
  backlog.Add(Iac(kWont, 5) + Iac(kDont, 7));
  backlog.Sent(4);  // the first command and the IAC of the second
  const std::string rest = Iac(kDont, 7).substr(1);
  EXPECT_EQ(backlog.Unsent(), rest);
  // The DONT 7 already begun cannot stand in for a new one, and WONT 5 has left the queue, so both
  // are added.
  backlog.Add(Iac(kDont, 7) + Iac(kWont, 5));
  EXPECT_EQ(backlog.Unsent(), rest + Iac(kDont, 7) + Iac(kWont, 5)) << "the one begun and the one sent count for nothing";
  backlog.Sent(3);  // the rest of the one begun and the IAC of the next
  backlog.Add(Iac(kWont, 5));
  EXPECT_EQ(backlog.Unsent(), rest + Iac(kWont, 5)) << "a whole one waiting after a part";
  backlog.Sent(5);
  EXPECT_TRUE(backlog.empty());
}

TEST(TelnetBacklog, HoldsNoMoreThanItsBound) {
  TelnetBacklog backlog;
  std::string many;
  // 200 commands of three bytes make 600 bytes; a size divisible by three afterwards shows that
  // none was cut in half.
  for (int option = 0; option < 200; ++option) many += Iac(kWont, static_cast<std::uint8_t>(option));
  backlog.Add(many);
  EXPECT_LE(backlog.Unsent().size(), TelnetBacklog::kMostBytes);
  EXPECT_EQ(backlog.Unsent(), many.substr(0, backlog.Unsent().size())) << "the first ones are kept, whole";
  EXPECT_EQ(backlog.Unsent().size() % 3, 0u);
}

}  // namespace
}  // namespace vinta::machine
