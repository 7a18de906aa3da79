/*
 * Checks which events TelnetParser raises for a byte stream, and in what order: data runs,
 * negotiations and subnegotiations. Recorder writes each event into one log, and D, N and S build
 * the expected text in the same form, so a whole sequence is compared as one string. Input fed
 * whole is compared run by run; split input is compared with neighbouring runs joined, since the
 * end of a read may cut a run. The last test covers the way out, where 255s are doubled.
 */
#include "machine/telnet_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/telnet_option.h"

namespace vinta::machine {
namespace {

using namespace telnet;

std::string Iac(std::uint8_t command) { return {static_cast<char>(kIac), static_cast<char>(command)}; }
std::string Iac(std::uint8_t verb, std::uint8_t option) { return Iac(verb) + static_cast<char>(option); }

// The events as one text: "D:" data, "N:" verb and option, "S:" content, each ended by "|".
std::string D(const std::string& run) { return "D:" + run + "|"; }
std::string N(std::uint8_t verb, std::uint8_t option) {
  return "N:" + std::string{static_cast<char>(verb), static_cast<char>(option)} + "|";
}
std::string S(const std::string& content) { return "S:" + content + "|"; }

// While last_was_data_ is set, the log ends in a data entry; merging relies on this.
class Recorder final : public TelnetEvents {
 public:
  // merge_runs: data that follows data joins its run, as a reader that does not
  // care where a read ended sees it.
  explicit Recorder(bool merge_runs) : merge_runs_(merge_runs) {}

  void Data(std::string_view run) override {
    // Takes off the closing "|", adds the new bytes and closes the entry again: "D:ab|" and then
    // "cd" give "D:abcd|".
    if (merge_runs_ && last_was_data_) {
      log_.pop_back();
      log_.append(run).append("|");
      return;
    }
    log_ += D(std::string(run));
    last_was_data_ = true;
  }
  // Clearing the flag keeps data before and after a negotiation in separate entries, even when
  // runs are merged.
  void Negotiation(std::uint8_t verb, std::uint8_t option) override {
    log_ += N(verb, option);
    last_was_data_ = false;
  }
  void Subnegotiation(std::string_view content) override {
    log_ += S(std::string(content));
    last_was_data_ = false;
  }
  const std::string& log() const { return log_; }

 private:
  bool merge_runs_;
  bool last_was_data_ = false;
  std::string log_;
};

std::string Events(const std::vector<std::string>& pieces, bool merge_runs) {
  TelnetParser parser;
  Recorder recorder(merge_runs);
  for (const std::string& piece : pieces) parser.Feed(piece, recorder);
  return recorder.log();
}

TEST(TelnetParser, GivesTheStreamsEventsInOrderHoweverItIsSplit) {
  // The limit counts the option byte too, so this text is one shorter: option and text together
  // just fit, and the added "y" goes one over.
  const std::string longest(TelnetParser::kLongestSubnegotiation - 1, 'x');
  struct Case {
    const char* what;
    std::string input;
    std::string events;  // fed whole
  };
  // In the subnegotiation with a stray command, "\x18" is the option, the doubled 255 becomes one,
  // IAC 1 leaves its 1, and IAC SB leaves "\xfa" without starting anew.
  const Case cases[] = {
      {"data between commands comes whole", "ab" + Iac(241) + "cd", D("ab") + D("cd")},
      {"IAC IAC is a 255 of its own", "a" + Iac(kIac) + "b", D("a") + D("\xff") + D("b")},
      {"bare commands and a stray SE vanish", Iac(249) + Iac(kSe) + Iac(246) + "z", D("z")},
      {"the four verbs", Iac(kWill, 1) + Iac(kWont, 3) + Iac(kDo, 0) + Iac(kDont, 200),
       N(kWill, 1) + N(kWont, 3) + N(kDo, 0) + N(kDont, 200)},
      {"a negotiation of option 255", Iac(kDo, kIac) + "a", N(kDo, kIac) + D("a")},
      {"a subnegotiation, its 255s single and a stray command's byte kept",
       "a" + Iac(kSb, kTerminalType) + "\xff\xff" + Iac(1) + Iac(kSb) + Iac(kSe) + "b",
       D("a") + S("\x18\xff\x01\xfa") + D("b")},
      {"an empty subnegotiation", Iac(kSb) + Iac(kSe), S("")},
      {"the longest subnegotiation kept", Iac(kSb, kTerminalType) + longest + Iac(kSe), S("\x18" + longest)},
      {"one byte longer is dropped whole, and the next is read",
       Iac(kSb, kTerminalType) + longest + "y" + Iac(kSe) + Iac(kSb, kTerminalType) + "\x01" + Iac(kSe) + "c",
       S("\x18\x01") + D("c")},
      {"a command left unfinished gives nothing", "e" + Iac(kWill), D("e")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Events({c.input}, false), c.events);
    // Taken from the whole feed and not from the table, because bare commands raise no event:
    // D("ab") and D("cd") around IAC 241 merge into one run.
    const std::string merged = Events({c.input}, true);
    std::vector<std::string> bytes;
    for (char byte : c.input) bytes.emplace_back(1, byte);
    EXPECT_EQ(Events(bytes, true), merged) << "a byte at a time";
    for (std::size_t at = 1; at < c.input.size(); ++at)
      EXPECT_EQ(Events({c.input.substr(0, at), c.input.substr(at)}, true), merged) << "split at " << at;
  }
}

TEST(AppendTelnetEscaped, DoublesEvery255AndNothingElse) {
  std::string out = "kept";
  // Six bytes with three 255s grow to nine. The NUL must not end the text, 254 must stay single,
  // and what out already held must stay in front.
  AppendTelnetEscaped(out, std::string{'\xff', 'a', '\0', '\xff', '\xff', '\xfe'});
  const std::string escaped = {'\xff', '\xff', 'a', '\0', '\xff', '\xff', '\xff', '\xff', '\xfe'};
  EXPECT_EQ(out, "kept" + escaped);
}

}  // namespace
}  // namespace vinta::machine
