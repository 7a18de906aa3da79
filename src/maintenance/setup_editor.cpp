#include "maintenance/setup_editor.h"

#include "maintenance/setup_values.h"
#include "session/caller_io.h"
#include "session/door.h"
#include "session/jump.h"
#include "session/node_config.h"
#include "sys/screen_helpers.h"
#include "sys/string_helpers.h"

namespace vinta::maintenance {
namespace {

constexpr int kPromptRow = 22;
constexpr int kPromptColumn = 4;
// The last column inside the prompt box.
constexpr int kBoxRight = 79;
// The node whose settings a new node starts from.
const std::string kTemplateNode = "1";

// The form of one node, on the screen of the menu.
class SetupEditor {
 public:
  SetupEditor(Screen& screen, const std::string& node_id) : screen_(screen), door_(screen.equipment()) {
    door_.session.LocalRun = true;
    door_.session.NoSerial = true;
    bool colour = screen.colour();
    foreground_ = colour ? 15 : 7;
    background_ = colour ? 1 : 0;
    screen.SetPrintColours(foreground_, background_);
    field_attribute_ = sys::ColorAttr(foreground_, background_);
    screen.Clear();
    Load(node_id, false);
  }

  void Run() {
    Draw();
    for (;;) {
      std::string answer = Ask({{"Enter field # to change, N)ode change, S)ave changes, Q)uit (no save) "},
                                2,
                                sys::kFieldLetters | sys::kFieldDigits});
      sys::UpperCase(answer);
      char command = answer.empty() ? '\0' : answer[0];
      if (command == 'S') {
        if (Save()) return;
        continue;
      }
      if (command == 'Q') return;
      if (command == 'N') {
        if (!ChangeNode()) return;
        Draw();
        continue;
      }
      int line = TypedNumber(answer);
      if (line < 1 || line > kSetupLines) continue;
      ApplyAnswer(door_.config, line, Ask(PromptFor(line, door_.config, node_id())));
      Draw();
    }
  }

 private:
  const std::string& node_id() const { return door_.session.NodeId; }

  // The node's own file; else, for a node new to the form, node 1's settings as a
  // start; else the defaults.
  void Load(const std::string& node, bool node_one_as_template) {
    door_.session.NodeId = node;
    if (door_.Exists(session::NodeConfigName(node))) {
      session::ReadNodeConfig(door_);
    } else if (node_one_as_template && door_.Exists(session::NodeConfigName(kTemplateNode))) {
      door_.session.NodeId = kTemplateNode;
      session::ReadNodeConfig(door_);
      door_.session.NodeId = node;
    } else {
      session::NodeConfigDefaults(door_.config);
    }
  }

  // False, once the sysop has read why, when the file could not be written; the
  // edits stay in the form to be saved again or given up with Q.
  bool Save() {
    std::string name = session::NodeConfigName(node_id());
    try {
      session::WriteNodeConfig(door_.equipment.files, door_.config, name);
      return true;
    } catch (const session::Failure& failure) {
      Ask({{"Error" + session::NumberText(failure.ErrorNumber) + " writing " + name + ": nothing was saved",
            "Your changes are kept: S saves again, Q quits. Press [ENTER] "},
           1,
           sys::kFieldSpace});
      return false;
    }
  }

  // Saves this node and takes the next; false when the sysop leaves the prompt empty.
  // A node that could not be saved stays in the form.
  bool ChangeNode() {
    if (!Save()) return true;
    std::string node = Ask({{"Select node# to edit ([ENTER] to quit) "}, 2, sys::kFieldLetters | sys::kFieldDigits});
    if (node.empty()) return false;
    sys::UpperCase(node);
    Load(node, true);
    return true;
  }

  void Draw() {
    screen_.Clear();
    PrepareScreenValues(door_.config);
    screen_.StartLines(1, 1);
    screen_.NextScreenLine(SetupTitle(node_id()));
    for (const std::string& line : SetupLines(door_.config, node_id())) screen_.NextScreenLine(line);
  }

  // Draws the prompt box, prints the question and edits its answer field, which
  // follows the question; a field that would run past the box goes to the row below.
  std::string Ask(const FieldPrompt& prompt) {
    screen_.DrawBox(
        {21, 2, 23, kBoxRight, foreground_, background_, foreground_, " VINTA" + node_id() + ".DEF ", true, 0});
    int row = kPromptRow;
    screen_.ShowCursorAt(row, kPromptColumn);
    for (std::size_t i = 0; i < prompt.rows.size(); ++i) {
      row = kPromptRow + static_cast<int>(i);
      screen_.Print(row, kPromptColumn, prompt.rows[i]);
    }
    int field_column = kPromptColumn + static_cast<int>(prompt.rows.back().size());
    if (field_column + prompt.width - 1 > kBoxRight) screen_.ShowCursorAt(row + 1, kPromptColumn);
    if (!prompt.reach) return screen_.Edit(prompt.width, prompt.classes, field_attribute_);
    return screen_.EditScrolling(prompt.width, kLongestLinuxDirectory, prompt.reach, prompt.classes, field_attribute_);
  }

  Screen& screen_;
  session::Door door_;
  int foreground_ = 7;
  int background_ = 0;
  int field_attribute_ = 7;
};

}  // namespace

void EditNodeSetup(Screen& screen, const std::string& node_id) { SetupEditor(screen, node_id).Run(); }

}  // namespace vinta::maintenance
