/*
 * Draws the maintenance menu, takes a choice from 1 to 5, runs the matching utility and then draws
 * everything again for the next round. The loop ends on choice 5 or when a local run reports that
 * the program should end. The helpers share one Screen, whose colours and line position carry over
 * from call to call, so the order of the calls matters.
 */
#include "maintenance/maintenance_menu.h"

#include "machine/console.h"
#include "maintenance/banner.h"
#include "maintenance/list_conversion.h"
#include "maintenance/local_run.h"
#include "maintenance/setup_editor.h"
#include "session/shared_texts.h"
#include "sys/screen_helpers.h"
#include "sys/string_helpers.h"

namespace vinta::maintenance {
namespace {

constexpr int kPromptRow = 22;
constexpr int kPromptColumn = 21;

// The colours of the menu screen and its box on either kind of display.
struct MenuColours {
  int foreground, background;
  int box_foreground, box_background, box_title;
};
// With colour the screen is bright white on blue, and the box blue on light grey with a red title.
// Without it the screen is 7 on 0 and the box stands out by the reverse, 0 on 7.
MenuColours ColoursFor(const Screen& screen) {
  if (screen.colour()) return {15, 1, 1, 7, 4};
  return {7, 0, 0, 7, 0};
}

std::string Framed(std::uint8_t first, std::uint8_t middle, std::uint8_t last) {
  return Repeat(first, 1) + Repeat(middle, 68) + Repeat(last, 1);
}

void DrawBanner(Screen& screen) {
  screen.StartLines(1, 6);
  screen.NextScreenLine(Framed(214, 196, 183));
  // The frame is 70 wide and starts at column 6, so its sides are at 6 and 75. This row is 74 wide
  // from column 4: its third character falls on 6 and its right-hand corner on 75, which widens
  // the frame by two columns on both sides. The row after the banner lines narrows it again.
  screen.SetLineColumn(4);
  screen.NextScreenLine("\xD6\xC4\xBD" + std::string(68, ' ') + "\xD3\xC4\xB7");
  for (const std::string& line : BannerLines()) screen.NextScreenLine(line);
  screen.NextScreenLine("\xD3\xC4\xB7" + std::string(68, ' ') + "\xD6\xC4\xBD");
  screen.SetLineColumn(6);
  screen.NextScreenLine(Framed(211, 196, 189));
}

void DrawMenu(Screen& screen) {
  MenuColours colours = ColoursFor(screen);
  screen.SetPrintColours(colours.foreground, colours.background);
  screen.Clear();
  screen.FillShade();
  DrawBanner(screen);
  screen.StartLines(11, 6);
  screen.NextScreenLine(session::ProgramName + session::CopyrightText);
  screen.DrawBox({15, 15, 22, 68, colours.box_foreground, colours.box_background, colours.box_title,
                  "  " + session::ProgramName + " 4.0 Maintenance & Installation Options  ", true, -2});
  screen.StartLines(15, 19);
  screen.NextScreenLine("1) Create or modify VINTAx.DEF (x = node I.D.)");
  screen.NextScreenLine("2) Convert a list which will be searchable");
  screen.NextScreenLine("3) Run door locally (begin with color OFF)");
  screen.NextScreenLine("4) Run door locally (begin with color ON)");
  screen.NextScreenLine("5) Quit. (End " + session::ProgramName + " local maintenance)");
}

// The colours of the prompts at the foot of the menu; their attribute for fields.
int SetPromptColours(Screen& screen) {
  // The print colours and the returned attribute come from the same pair, so the field typed into
  // matches its prompt.
  int background = screen.colour() ? 1 : 0;
  screen.SetPrintColours(7, background);
  return sys::ColorAttr(7, background);
}

int SelectionPrompt(Screen& screen) {
  for (;;) {
    screen.ShowCursorAt(kPromptRow, kPromptColumn);
    int attribute = SetPromptColours(screen);
    screen.Print(kPromptRow, kPromptColumn, std::string(19, ' '));
    screen.Print(kPromptRow, kPromptColumn, " Enter Selection ");
    // A number outside 1 to 5, such as 0 or 7, asks again. The 19 blanks printed first cover the
    // 17 columns of the prompt and two beyond it.
    int choice = TypedNumber(screen.Edit(1, sys::kFieldDigits, attribute));
    if (choice >= 1 && choice <= 5) return choice;
  }
}

void Finish(Screen& screen) {
  screen.SetPrintColours(15, 0);
  screen.Clear();
  screen.equipment().console.Write(session::ProgramName + " Local Maintenance Completed");
  screen.SetPrintColours(7, 0);
}

}  // namespace

std::string NodePrompt(Screen& screen, const std::string& prompt) {
  int attribute = SetPromptColours(screen);
  screen.Print(kPromptRow, kPromptColumn, std::string(38, ' '));
  screen.Print(kPromptRow, kPromptColumn, prompt);
  std::string node = screen.Edit(2, sys::kFieldLetters | sys::kFieldDigits, attribute);
  sys::UpperCase(node);
  if (node.empty()) node.assign(1, '1');
  // Whatever runs next starts on an empty screen, without the menu's colours.
  screen.SetPrintColours(7, 0);
  screen.Clear();
  return node;
}

void MaintenanceMenu(session::Equipment& equipment) {
  Screen screen(equipment);
  for (;;) {
    // Every screen below keeps its files to itself and closes them when it ends, so
    // nothing is open here.
    screen.SetEditorSettings();
    DrawMenu(screen);
    int choice = SelectionPrompt(screen);
    switch (choice) {
      case 1: EditNodeSetup(screen, NodePrompt(screen, " Enter Node# to Edit (Default = 1) ")); break;
      case 2: ConvertLists(screen); break;
      case 3:
      case 4:
        // Choices 3 and 4 differ only in the colour flag. A false result leaves the menu at once,
        // without the completion text that Finish writes.
        if (!RunDoorLocally(equipment, choice == 4, NodePrompt(screen, " Enter Node # to Run (Default = 1) "))) return;
        break;
      default: Finish(screen); return;
    }
  }
}

}  // namespace vinta::maintenance
