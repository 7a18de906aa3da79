#include "search/catalog_page.h"

#include <cmath>

#include "machine/number_value.h"
#include "session/caller_io.h"
#include "session/notices.h"

namespace vinta::search {
namespace {

constexpr std::size_t kDescriptionWidth = 65;
constexpr std::size_t kEntryTextWidth = 76;
const std::string kBar = "\xba";
const std::string kBottomLeft = "   \xd3";
const std::string kBottomRight = "\xbd";

std::string Rule(std::size_t count) { return std::string(count, '\xc4'); }

}  // namespace

std::string EntryNumberText(std::int16_t number, bool marked) {
  std::string prefix = number < 10 ? "   " : "  ";
  if (marked) prefix.back() = '*';
  return prefix + session::NumberText(number) + ") ";
}

void SendCatalogEntry(session::Door& door, const std::string& number_text, std::string_view description) {
  std::string text(description.substr(0, kDescriptionWidth));
  std::size_t used = number_text.size() + text.size();
  std::string padding(used < kEntryTextWidth ? kEntryTextWidth - used : 0, ' ');
  if (!door.session.ColourMode) {
    session::Send(door, " " + kBar + number_text + text + padding + kBar);
    return;
  }
  session::Prompt(door, session::kFrameColour, " " + kBar);
  session::Prompt(door, session::kPromptColour, number_text);
  session::Prompt(door, session::kMenuColour, text);
  session::Say(door, session::kFrameColour, padding + kBar);
}

void StartCatalogPass(session::Door& door, const std::string& catalog, session::Site site) {
  if (!door.Exists(catalog)) {
    session::MissingFileNotice(door, catalog);
    session::GoTo(session::Place::kBackToMenuWithLine);
  }
  session::CatalogPages& state = door.session.catalog;
  state.EntryNumber = 0;
  state.ChosenNumber = 0;
  state.LookupCount = 0;
  state.MorePages = 0;
  door.CloseWorkFile();
  door.OpenWorkFile(catalog, site);
}

void ShowCatalogPage(session::Door& door, CatalogFormat format, session::Site site) {
  session::CatalogPages& state = door.session.catalog;
  session::TitleBanner(door);
  session::TextFile& file = *door.work_file;
  CatalogEntry entry;
  while (!file.AtEnd() && state.EntryNumber < kMostCatalogEntries) {
    if (!ReadCatalogEntry(file, format, site, entry)) return;
    state.LastEntryName = entry.name;
    ++state.PageCount;
    ++state.EntryNumber;
    bool marked = format == CatalogFormat::kLists && IsSearchable(entry);
    SendCatalogEntry(door, EntryNumberText(state.EntryNumber, marked), entry.description);
    if (state.PageCount == kEntriesPerPage) {
      state.MorePages = 1;
      return;
    }
  }
}

void PageFoot(session::Door& door) {
  session::CatalogPages& state = door.session.catalog;
  if (state.PageCount == kEntriesPerPage) {
    state.PageOptions = " (C)ontinue, (R)elist,";
  } else {
    state.PageOptions = state.MorePages == 1 ? " (R)elist," : " (L)ist,";
  }
  session::UseColour(door, session::kFrameColour);
  door.io.OutText = " \xd3\xc4\xb7" + std::string(72, ' ') + "\xd6\xc4\xbd";
}

void CloseCatalogFrame(session::Door& door, bool with_legend) {
  PageFoot(door);
  session::PutLine(door);
  if (!with_legend) {
    session::Say(door, session::kFrameColour, kBottomLeft + Rule(72) + kBottomRight);
    return;
  }
  session::Prompt(door, session::kFrameColour, kBottomLeft + Rule(22) + "  [  ");
  session::Prompt(door, session::kPromptColour, "* = search enabled");
  session::Say(door, session::kFrameColour, "  ]  " + Rule(22) + kBottomRight);
}

void OfferRelist(session::Door& door) {
  door.session.catalog.PageOptions = " (L)ist,";
  door.session.catalog.PageCount = 0;
}

CatalogAnswer AnswerCatalogPrompt(session::Door& door, const std::string& prompt) {
  session::Prompt(door, session::kPromptColour, prompt);
  session::GetLine(door);
  const std::string& answer = door.io.InText;
  // Typed numbers are rounded, halves to the even neighbour; text reads as 0.
  double number = std::nearbyint(machine::NumberValue(answer));
  if (number > kMostCatalogEntries) return CatalogAnswer::kAgain;
  if (answer == "C" && door.session.catalog.PageCount == kEntriesPerPage) return ContinueAnswer(door);
  if (answer == "R" || answer == "L") return CatalogAnswer::kRestart;
  if (answer == "Q") return CatalogAnswer::kQuit;
  if (number >= 1) {
    door.session.catalog.ChosenNumber = static_cast<std::int16_t>(number);
    return CatalogAnswer::kChoose;
  }
  return CatalogAnswer::kAgain;
}

CatalogAnswer ContinueAnswer(session::Door& door) {
  if (!door.work_file || door.work_file->AtEnd()) return CatalogAnswer::kRestart;
  if (door.session.catalog.EntryNumber >= kMostCatalogEntries) return CatalogAnswer::kAgain;
  if (EndsCatalog(door.session.catalog.LastEntryName)) return CatalogAnswer::kAgain;
  return CatalogAnswer::kNextPage;
}

Lookup FindCatalogEntry(session::Door& door, const std::string& catalog, CatalogFormat format,
                        session::Site site, CatalogEntry& entry) {
  session::CatalogPages& state = door.session.catalog;
  session::TextFile& file = door.OpenWorkFile(catalog, site);
  for (state.LookupCount = 0; state.LookupCount < state.ChosenNumber; ++state.LookupCount) {
    if (file.AtEnd()) return Lookup::kCatalogEnded;
    if (!ReadCatalogEntry(file, format, site, entry)) return Lookup::kEntryEnded;
  }
  return Lookup::kFound;
}

}  // namespace vinta::search
