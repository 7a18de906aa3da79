/*
 * Turns a node's settings into one line of comma-separated items and back again. ReadNodeConfig
 * settles on a name, looks for the file and has ReadFields fill the door's configuration;
 * WriteNodeConfig has FormatNodeConfig build the line. The two helpers share no table of fields,
 * so a field added, dropped or moved in one must change in the other too. A file that is absent or
 * fails to read ends in SessionEnd, while a failed write passes through to whoever called.
 */
#include "session/node_config.h"

#include "machine/console.h"
#include "session/caller_io.h"
#include "session/door.h"
#include "session/jump.h"
#include "session/local_colour.h"
#include "session/shared_texts.h"
#include "session/sysop_report.h"

namespace vinta::session {
namespace {

constexpr int kBlinkingRed = 20;

// Replacing inner quotes first keeps the item whole: The "Best" BBS goes out as "The 'Best' BBS".
std::string Quoted(const std::string& text) { return '"' + StorableText(text) + '"'; }

// Each call takes the next item, so the order of these statements is the file's layout. Fields are
// stored one at a time: a failure part way leaves the ones before it already changed.
void ReadFields(TextFile& file, NodeConfig& config) {
  config.MinutesAllowedCfg = file.ReadStrictNumber(Site::kNodeConfigRead);
  config.IdleMinutes = file.ReadStrictNumber(Site::kNodeConfigRead);
  config.BoardType = file.ReadStrictNumber(Site::kNodeConfigRead);
  config.ColourAllowed = file.ReadStrictNumber(Site::kNodeConfigRead);
  config.SysopName = file.ReadItem(Site::kNodeConfigRead);
  config.BoardName = file.ReadItem(Site::kNodeConfigRead);
  config.ComPort = file.ReadItem(Site::kNodeConfigRead);
  config.Handshake = file.ReadStrictNumber(Site::kNodeConfigRead);
  config.BoardDir = file.ReadItem(Site::kNodeConfigRead);
  config.SelectEnabled = file.ReadStrictNumber(Site::kNodeConfigRead);
  config.SelectDir = file.ReadItem(Site::kNodeConfigRead);
  config.ViewEnabled = file.ReadStrictNumber(Site::kNodeConfigRead);
  config.ViewDir = file.ReadItem(Site::kNodeConfigRead);
  config.AddEnabled = file.ReadStrictNumber(Site::kNodeConfigRead);
  config.AddDir = file.ReadItem(Site::kNodeConfigRead);
  config.DownloadEnabled = file.ReadStrictNumber(Site::kNodeConfigRead);
  config.DownloadDir = file.ReadItem(Site::kNodeConfigRead);
}

[[noreturn]] void ConfigNotFound(const SysopReport& report, const std::string& name, const std::string& why_not) {
  TellSysopWhy(report, "configuration not found", FileTrouble(report.log.files, name, why_not),
               Failure{error::kFileNotFound, Site::kNodeConfigRead});
  machine::Console& console = report.log.console;
  console.SetColour(kBlinkingRed, 0);
  console.Write("\a" + name + " not found - terminating");
  // The colour goes back before the throw, since nothing here runs after it.
  PlainLocalColour(console);
  throw SessionEnd{};
}

[[noreturn]] void ConfigUnreadable(const SysopReport& report, const std::string& name, const Failure& failure) {
  TellSysopWhy(report, "configuration unreadable",
               FileTrouble(report.log.files, name, failure.Reason) + ": " + ErrorMeaning(failure.ErrorNumber) +
                   "; write it again with bbsvinta /L",
               failure);
  machine::Console& console = report.log.console;
  console.Locate(20, 1);
  console.SetColour(15, 0);
  console.Write("\aAn error has occured while reading " + name + ". This usually is the" + CR + LF);
  console.Write("result of trying to run a pre 4.0 VINTAx.DEF file  -OR- from incorrectly" + CR + LF);
  console.Write("modifying VINTAx.DEF files with a text editor rather than using the setup" + CR + LF);
  console.Write("utility that comes in BBSVINTA. Correct as needed." + CR + LF);
  PlainLocalColour(console);
  throw SessionEnd{};
}

}  // namespace

std::string StorableText(std::string text) {
  for (char& c : text)
    if (c == '"') c = '\'';
  return text;
}

void NodeConfigDefaults(NodeConfig& config) { config = NodeConfig{}; }

std::string NodeConfigName(const std::string& node_id) { return "VINTA" + node_id + ".DEF"; }

// A number brings its own comma, a text gets one beside it, and the last field has none. The
// defaults start 0,3,1,1,"SYSOP","The BBS","COM1",0 and go on with the directories and their
// switches.
std::string FormatNodeConfig(const NodeConfig& c) {
  auto number = [](std::int16_t value) { return std::to_string(value) + ","; };
  return number(c.MinutesAllowedCfg) + number(c.IdleMinutes) + number(c.BoardType) + number(c.ColourAllowed) +
         Quoted(c.SysopName) + "," + Quoted(c.BoardName) + "," + Quoted(c.ComPort) + "," + number(c.Handshake) +
         Quoted(c.BoardDir) + "," + number(c.SelectEnabled) + Quoted(c.SelectDir) + "," + number(c.ViewEnabled) +
         Quoted(c.ViewDir) + "," + number(c.AddEnabled) + Quoted(c.AddDir) + "," + number(c.DownloadEnabled) +
         Quoted(c.DownloadDir);
}

void ReadNodeConfig(Door& door) {
  std::string name = NodeConfigName(door.session.NodeId);
  // The name itself is replaced, so the check, the reading and any complaint below all speak of
  // VINTA1.DEF.
  if (door.session.start.NodeOneDefaults && !door.Exists(name)) name = NodeConfigName("1");
  std::string why_not;
  if (!door.Exists(name, why_not)) ConfigNotFound(SysopReportOf(door), name, why_not);
  try {
    TextFile file(door.equipment.files, name, Site::kNodeConfigRead);
    ReadFields(file, door.config);
  } catch (const Failure& failure) {
    // This throws in its turn, so ReadNodeConfig returns only when every field has been read.
    ConfigUnreadable(SysopReportOf(door), name, failure);
  }
}

void WriteNodeConfig(platform::FileSystem& files, const NodeConfig& config, const std::string& name) {
  WriteWhole(files, name, FormatNodeConfig(config) + CR + LF, Site::kNodeConfigWrite);
}

}  // namespace vinta::session
