/*
 * Checks how an argument list becomes a CommandLine, and what the usage text holds. The
 * table-driven tests pass literal arguments to ReadCommandLine and look first at answer.answered:
 * when it is set, the run ends with a text or a refusal, and the fields for the work are not read.
 * Otherwise they compare the tail, the board settings or the one command asked for. Options that
 * stand for environment variables land in a settings map, which WithSettings lays over a lookup of
 * the process environment.
 */
#include "maintenance/command_line.h"

#include <gtest/gtest.h>

#include <optional>

namespace vinta::maintenance {
namespace {

TEST(CommandLineTest, ReadsEveryOptionInEitherFormAndKeepsTheTail) {
  struct Case {
    std::vector<std::string> arguments;
    std::string tail, line, board, drop_file;
    int first = 0, last = 0;  // 0: no --node
  };
  // Words that no option takes are joined by a blank into the tail: /l and x give "/l x", and
  // behind --line stdio the 5 is left over. A value may follow its option as the next word or
  // after an equals sign.
  const Case cases[] = {
      {{"3"}, "3", "", "", ""},
      {{"/l", "x"}, "/l x", "", "", ""},
      {{"--board", "/srv/bbs", "--node", "1-4", "--line", "telnet", "--drop-file", "/d/DOOR32.SYS"},
       "", "telnet", "/srv/bbs", "/d/DOOR32.SYS", 1, 4},
      {{"--board=/srv/bbs", "--node=7", "--line=tcp:2323", "--drop-file=door.sys"},
       "", "tcp:2323", "/srv/bbs", "door.sys", 7, 7},
      {{"--line", "stdio", "5"}, "5", "stdio", "", ""},
      {{"--node", "1-99"}, "", "", "", "", 1, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    CommandLine command = ReadCommandLine(c.arguments);
    ASSERT_FALSE(command.answer.answered) << command.answer.error;
    EXPECT_EQ(command.tail, c.tail);
    // at throws for a missing key, so contains is asked first; a case without --line expects an
    // empty text.
    EXPECT_EQ(command.settings.contains("VINTA_LINE") ? command.settings.at("VINTA_LINE") : "", c.line);
    EXPECT_EQ(command.board, c.board);
    EXPECT_EQ(command.drop_file, c.drop_file);
    // Presence is settled before the range is read. A single number is a range of one: --node=7
    // gives 7 to 7, where 1-4 gives 1 to 4.
    ASSERT_EQ(command.nodes.has_value(), c.first != 0);
    if (command.nodes) {
      EXPECT_EQ(command.nodes->first, c.first);
      EXPECT_EQ(command.nodes->last, c.last);
    }
  }
}

// A service's command line (inetd clears the environment) carries what the
// variables would: each option is its variable's value, the option's over the
// variable's, and the rest of the environment is left as it is.
TEST(CommandLineTest, SettingOptionsStandForTheirVariablesOverTheEnvironment) {
  struct Case {
    std::vector<std::string> arguments;
    const char* variable;
    std::string value;  // or, with no variable, the refusal's words
  };
  // A repeated option keeps its last value: stdio and then telnet leaves telnet. Letter case
  // counts in values, so utf8 is taken and UTF8 refused, and the empty value of --run-dir= is
  // refused in the words used for a missing one.
  const Case cases[] = {
      {{"--connect", "any"}, "VINTA_CONNECT", "any"},
      {{"--connect=public"}, "VINTA_CONNECT", "public"},
      {{"--charset", "utf8", "2"}, "VINTA_CHARSET", "utf8"},
      {{"--clear=ff"}, "VINTA_CLEAR", "ff"},
      {{"--run-dir", "/run/bbs"}, "VINTA_RUN_DIR", "/run/bbs"},
      {{"--line", "stdio", "--line=telnet"}, "VINTA_LINE", "telnet"},
      {{"--connect", "yes"}, nullptr, "bbsvinta: --connect yes: off, public or any\n"},
      {{"--charset", "UTF8"}, nullptr, "bbsvinta: --charset UTF8: cp437, utf8 or auto\n"},
      {{"--clear", "vt100"}, nullptr, "bbsvinta: --clear vt100: ansi or ff\n"},
      {{"--run-dir="}, nullptr, "bbsvinta: --run-dir needs a value\n"},
      {{"--charset"}, nullptr, "bbsvinta: --charset needs a value\n"},
  };
  // Has a value for whatever name is asked, so a setting that failed to override its variable
  // shows up as "from the environment" and not as a null.
  const platform::EnvironmentLookup process = [](const char* name) -> const char* {
    return std::string_view(name) == "VINTA_LOCAL" ? "none" : "from the environment";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandLine command = ReadCommandLine(c.arguments);
    if (c.variable == nullptr) {
      EXPECT_TRUE(command.answer.answered);
      EXPECT_TRUE(command.answer.error.starts_with(c.value)) << command.answer.error;
      continue;
    }
    ASSERT_FALSE(command.answer.answered) << command.answer.error;
    const platform::EnvironmentLookup environment = WithSettings(command, process);
    // EXPECT_EQ compares text here because value is a std::string; the two checks below have
    // character pointers on both sides and need EXPECT_STREQ for that.
    EXPECT_EQ(environment(c.variable), c.value);
    EXPECT_STREQ(environment("VINTA_LOCAL"), "none");
    // Asks for a variable the case did not set: VINTA_CLEAR, or VINTA_CHARSET in the case of
    // --clear=ff, which sets VINTA_CLEAR itself.
    EXPECT_STREQ(environment(c.variable == std::string("VINTA_CLEAR") ? "VINTA_CHARSET" : "VINTA_CLEAR"),
                 "from the environment");
  }
}

TEST(CommandLineTest, HelpAndVersionAnswerWhereverTheyStand) {
  for (const char* help : {"-h", "--help"}) {
    // Words ahead of the help option, even --bogus, must not turn the answer into anything but the
    // usage text.
    CommandLine command = ReadCommandLine({"--bogus", help});
    EXPECT_TRUE(command.answer.answered);
    EXPECT_EQ(command.answer.output, UsageText());
  }
  EXPECT_EQ(ReadCommandLine({"3", "-V"}).answer.output, "bbsvinta (BBSVINTA) 4.0\n");
}

TEST(CommandLineTest, TheUsageNamesEveryOptionAndVariable) {
  // A new option or variable has to be added here by hand, or this test does not notice that the
  // usage leaves it out.
  for (const char* name : {"--board", "--node", "--drop-file", "--line", "--nodes", "--watch", "--help", "--version",
                           "--convert", "--area-column", "--probe", "--export", "--timeout", "--lock-wait", "--reach",
                           "--connect", "--charset", "--clear", "--run-dir",
                           "VINTA_LINE", "VINTA_COM1", "VINTA_CHARSET", "VINTA_CLEAR", "VINTA_CONNECT", "VINTA_LOCAL", "VINTA_DRIVE_C", "VINTA_RUN_DIR"})
    EXPECT_NE(UsageText().find(name), std::string::npos) << name;
}

// The table is laid out from the board types: two columns, the first half left.
TEST(CommandLineTest, TheUsageTabulatesTheBoardTypes) {
  // Seven types over two columns put four on the left and three on the right, so the last line has
  // no right half. The blanks count too, and the Environment heading is included to pin down where
  // the table ends.
  const std::string table =
      "Board types (setup field 3) and their drop files:\n"
      "  1 PC-Board 14.x   PCBOARD.SYS         5 Wildcat! 2.0  CALLINFO.BBS\n"
      "  2 RBBS-PC         DORINFO<NODE>.DEF   6 DOOR.SYS      DOOR.SYS\n"
      "  3 QuickBBS        DORINFO<NODE>.DEF   7 DOOR32.SYS    DOOR32.SYS\n"
      "  4 Auntie          AUNTIE.SYS\n"
      "\n"
      "Environment:\n";
  EXPECT_NE(UsageText().find(table), std::string::npos) << UsageText();
}

TEST(CommandLineTest, ConvertTakesItsFilesAndAnAreaColumnAndStandsAlone) {
  struct Case {
    std::vector<std::string> arguments;
    int area_column;  // -1: refused
  };
  // Without --area-column the field is 0, and the option may stand on either side of --convert.
  // Column 68 is taken and 69 refused, as are a column that is no number, a missing output, a
  // leftover word and an option such as --node.
  const Case cases[] = {
      {{"--convert", "in.lst", "OUT.LST"}, 0},
      {{"--area-column", "22", "--convert", "in.lst", "OUT.LST"}, 22},
      {{"--convert", "in.lst", "OUT.LST", "--area-column=68"}, 68},
      {{"--convert", "in.lst"}, -1},
      {{"--convert", "in.lst", "OUT.LST", "--area-column", "69"}, -1},
      {{"--convert", "in.lst", "OUT.LST", "--area-column", "x"}, -1},
      {{"--convert", "in.lst", "OUT.LST", "3"}, -1},
      {{"--convert", "in.lst", "OUT.LST", "--node", "3"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    CommandLine command = ReadCommandLine(c.arguments);
    if (c.area_column < 0) {
      EXPECT_TRUE(command.answer.answered);
      // Help sets answered as well, so the exit code is what shows a refusal.
      EXPECT_EQ(command.answer.exit_code, 2) << command.answer.error;
      continue;
    }
    ASSERT_FALSE(command.answer.answered) << command.answer.error;
    ASSERT_TRUE(command.convert);
    EXPECT_EQ(command.convert->input, "in.lst");
    EXPECT_EQ(command.convert->output, "OUT.LST");
    EXPECT_EQ(command.convert->area_column, c.area_column);
  }
  // The column has a meaning for --convert alone, so it is answered, not passed over in silence,
  // when a tail is all that comes with it.
  EXPECT_TRUE(ReadCommandLine({"--area-column", "22", "3"}).answer.answered) << "without --convert";
}

TEST(CommandLineTest, ExportTakesAFormatAListAndAnOutputAndStandsAlone) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<ExportFormat> format;  // none: refused with exit code 2
  };
  // The format, the list and the output are taken in that order, and none may be missing. Letter
  // case counts: html is taken, HTML refused. A timeout, a node or a second command beside the
  // export is refused.
  const Case cases[] = {
      {{"--export", "syncterm", "NET.LST", "out.lst"}, ExportFormat::kSyncterm},
      {{"--export", "csv", "NET.LST", "out.lst"}, ExportFormat::kCsv},
      {{"--export", "json", "NET.LST", "out.lst"}, ExportFormat::kJson},
      {{"--export", "html", "NET.LST", "out.lst"}, ExportFormat::kHtml},
      {{"--export", "HTML", "NET.LST", "out.lst"}, std::nullopt},
      {{"--export", "pdf", "NET.LST", "out.lst"}, std::nullopt},
      {{"--export", "html", "NET.LST"}, std::nullopt},
      {{"--export", "html", "NET.LST", "out.lst", "3"}, std::nullopt},
      {{"--node", "3", "--export", "html", "NET.LST", "out.lst"}, std::nullopt},
      {{"--export", "html", "NET.LST", "out.lst", "--timeout", "5"}, std::nullopt},
      {{"--export", "html", "NET.LST", "out.lst", "--probe", "NET.LST"}, std::nullopt},
      {{"--convert", "a", "b", "--export", "html", "NET.LST", "out.lst"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandLine command = ReadCommandLine(c.arguments);
    if (!c.format) {
      EXPECT_TRUE(command.answer.answered);
      EXPECT_EQ(command.answer.exit_code, 2) << command.answer.error;
      continue;
    }
    ASSERT_FALSE(command.answer.answered) << command.answer.error;
    ASSERT_TRUE(command.exported);
    EXPECT_EQ(command.exported->format, *c.format);
    EXPECT_EQ(command.exported->list, "NET.LST");
    EXPECT_EQ(command.exported->output, "out.lst");
  }
}

TEST(CommandLineTest, ProbeTakesItsListItsTimesAndItsReachAndStandsAlone) {
  using platform::ConnectReach;
  struct Case {
    std::vector<std::string> arguments;
    int timeout;  // -1: refused with exit code 2
    int lock_wait;
    ConnectReach reach;
  };
  // The accepted rows include a timeout of 300 and lock waits of 0 and 3600; a timeout of 0 and a
  // lock wait of 3601 are refused. Reach takes public or any, but not off, which --connect knows.
  // In refused rows the lock wait and reach are filler and are not compared.
  const Case cases[] = {
      {{"--probe", "NET.LST"}, kDefaultProbeTimeout, kDefaultLockWait, ConnectReach::kPublic},
      {{"--timeout", "2", "--probe", "NET.LST", "--lock-wait=0"}, 2, 0, ConnectReach::kPublic},
      {{"--probe", "NET.LST", "--timeout=300", "--lock-wait", "3600", "--reach", "any"}, 300, 3600, ConnectReach::kAny},
      {{"--reach=public", "--probe", "NET.LST"}, kDefaultProbeTimeout, kDefaultLockWait, ConnectReach::kPublic},
      {{"--probe"}, -1, 0, {}},
      {{"--probe", "NET.LST", "--timeout", "0"}, -1, 0, {}},
      {{"--probe", "NET.LST", "--timeout", "1.5"}, -1, 0, {}},
      {{"--probe", "NET.LST", "--lock-wait", "3601"}, -1, 0, {}},
      {{"--probe", "NET.LST", "--reach", "off"}, -1, 0, {}},
      {{"--probe", "NET.LST", "--reach", "ANY"}, -1, 0, {}},
      {{"--probe", "NET.LST", "3"}, -1, 0, {}},
      {{"--probe", "NET.LST", "--board", "/srv/bbs"}, -1, 0, {}},
      {{"--probe", "NET.LST", "--connect", "any"}, -1, 0, {}},
      {{"--probe", "NET.LST", "--convert", "in.lst", "OUT.LST"}, -1, 0, {}},
      {{"--probe", "NET.LST", "--area-column", "22"}, -1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    CommandLine command = ReadCommandLine(c.arguments);
    if (c.timeout < 0) {
      EXPECT_TRUE(command.answer.answered);
      EXPECT_EQ(command.answer.exit_code, 2) << command.answer.error;
      continue;
    }
    ASSERT_FALSE(command.answer.answered) << command.answer.error;
    ASSERT_TRUE(command.probe);
    EXPECT_EQ(command.probe->list, "NET.LST");
    EXPECT_EQ(command.probe->timeout_seconds, c.timeout);
    EXPECT_EQ(command.probe->lock_wait_seconds, c.lock_wait);
    EXPECT_EQ(command.probe->reach, c.reach);
  }
  // The type named on the first row lets the compiler deduce the list's element type, which the
  // two bare braced rows then take.
  for (const std::vector<std::string>& alone : {std::vector<std::string>{"--timeout", "5", "3"},
                                                 {"--lock-wait", "5", "3"}, {"--reach", "any", "3"}})
    EXPECT_TRUE(ReadCommandLine(alone).answer.answered) << alone[0] << " without --probe";
}

}  // namespace
}  // namespace vinta::maintenance
