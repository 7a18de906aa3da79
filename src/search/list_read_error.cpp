#include "search/list_read_error.h"

#include "search/catalog_page.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"
#include "session/sysop_report.h"

namespace vinta::search {

std::string CurrentListPath(const session::NodeConfig& config, const session::CurrentList& list) {
  return config.SelectDir + list.ListName;
}

void SayListReadError(session::Door& door, const std::string& list, const std::string& trouble) {
  door.terminal.Say(session::kErrorColour, session::LF + door.session.CallerFirstName + ", Error reading " + list +
                                               " - Please tell " + door.config.SysopName + session::LF);
  session::TellSysopOfNotice(door.equipment.tell_sysop, door.session, "cannot read", trouble);
}

void ListReadError(session::Door& door, const std::string& list, const std::string& trouble) {
  SayListReadError(door, list, trouble);
  OfferRelist(door.session.catalog);
  session::GoTo(session::Place::kCatalogPrompt);
}

}  // namespace vinta::search
