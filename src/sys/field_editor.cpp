#include "sys/field_editor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "machine/as_index.h"
#include "machine/ascii_case.h"
#include "sys/screen_helpers.h"

namespace vinta::sys {

namespace {

// Control characters that the editor reads as commands.
enum ControlKey : int {
  kCtrlA = 1,
  kCtrlC = 3,
  kCtrlD = 4,
  kCtrlE = 5,
  kCtrlF = 6,
  kCtrlG = 7,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kCtrlQ = 17,
  kCtrlR = 18,
  kCtrlS = 19,
  kCtrlV = 22,
  kCtrlX = 24,
  kCtrlY = 25,
  kEscape = 27,
  kCtrlBackspace = 127,
};

// Scan codes of the extended keys that the editor knows.
enum ScanCode : int {
  kHome = 71,
  kUp = 72,
  kPageUp = 73,
  kLeft = 75,
  kRight = 77,
  kEnd = 79,
  kDown = 80,
  kPageDown = 81,
  kInsert = 82,
  kDelete = 83,
  kCtrlLeft = 115,
  kCtrlRight = 116,
  kCtrlEnd = 117,
};

// Cursor shapes (first and last scan line) by insert state and display.
struct CursorShape {
  int start;
  int end;
};
constexpr CursorShape kMonoInsert{8, 13}, kMonoOverwrite{11, 13};
constexpr CursorShape kColourInsert{4, 7}, kColourOverwrite{6, 7};

// Yields exactly one class bit, so a single AND with the field's mask decides: '7' gives 2, '-'
// gives 4 and byte 200 gives 16.
int ClassOf(std::uint8_t character) {
  if (machine::IsAsciiLetter(character)) return kFieldLetters;
  if (character >= '0' && character <= '9') return kFieldDigits;
  if (character == ' ') return kFieldSpace;
  return character < 128 ? kFieldSymbols : kFieldHighChars;
}

std::uint8_t ConvertCase(std::uint8_t character, int case_mode) {
  if (case_mode > 0) return machine::UpperAscii(character);
  if (case_mode < 0) return machine::LowerAscii(character);
  return character;
}

}  // namespace

class FieldEditor::Edit {
 public:
  Edit(FieldEditor& editor, std::string& field, int length, int classes, bool must_fill, std::uint8_t attribute,
       int shown_width, Reach reach)
      : editor_(editor),
        video_(editor.video_),
        settings_(editor.settings_),
        field_(field),
        width_(static_cast<int>(field.size())),
        shown_width_(std::clamp(shown_width, 1, width_)),
        reach_(std::move(reach)),
        length_(std::clamp(length, 0, width_)),
        classes_(classes),
        must_fill_(must_fill),
        attribute_(attribute),
        page_(video_.active_page()),
        row_(video_.cursor_row(page_)),
        column_(video_.cursor_column(page_)),
        saved_shape_{video_.cursor_start(), video_.cursor_end()} {
    // A start position past the end of the text would let typing land outside the
    // text (and, past the width, outside the field), so it stops at the text's end.
    index_ = settings_.start > 0 ? std::min(settings_.start - 1, length_) : length_;
  }
  Edit(const Edit&) = delete;
  Edit& operator=(const Edit&) = delete;
  ~Edit() { video_.SetCursorShape(saved_shape_.start, saved_shape_.end); }

  // Edits until a key ends the edit; returns its exit code.
  int Run() {
    Show();
    bool after_prefix = false;
    for (;;) {
      machine::PcKey key = editor_.read_key_();
      if (key.kind == machine::KeyKind::kCharacter && key.code == kCtrlQ) {
        after_prefix = true;
        continue;
      }
      std::optional<int> exit_code;
      if (key.kind == machine::KeyKind::kExtended)
        exit_code = Extended(key.code);
      else if (key.kind == machine::KeyKind::kCharacter)
        exit_code = Character(static_cast<std::uint8_t>(key.code), after_prefix);
      else
        continue;  // no key after all: the reader is meant to wait, so read again
      after_prefix = false;
      Show();
      if (exit_code) return *exit_code;
    }
  }

  int length() const { return length_; }

 private:
  // The prefix changes three keys: Ctrl-S goes to the start instead of left, Ctrl-D to the end
  // instead of right, and Ctrl-Y deletes to the end instead of being refused.
  std::optional<int> Character(std::uint8_t code, bool after_prefix) {
    switch (code) {
      case kCtrlG: return Extended(kDelete);
      case kBackspace:
      case kCtrlBackspace: Backspace(); return {};
      case kCtrlV: ToggleInsert(); return {};
      case kCtrlS: return Extended(after_prefix ? kHome : kLeft);
      case kCtrlD: return Extended(after_prefix ? kEnd : kRight);
      case kCtrlA: return Extended(kCtrlLeft);
      case kCtrlF: return Extended(kCtrlRight);
      case kCtrlY:
        if (after_prefix) return Extended(kCtrlEnd);
        Refuse();
        return {};
      // Extended has no action for these four, so they count as exit keys: with extended_exit set,
      // Ctrl-E gives -72, just as the Up key does.
      case kCtrlE: return Extended(kUp);
      case kCtrlX: return Extended(kDown);
      case kCtrlR: return Extended(kPageUp);
      case kCtrlC: return Extended(kPageDown);
      case kEnter: return Ending(13);
      case kEscape: return Ending(27);
      case kTab:
        if (settings_.tab_exits) return Ending(9);
        Refuse();
        return {};
      default: break;
    }
    // Stops the remaining control codes here, since ClassOf would count them as symbols.
    if (code < 32) {
      Refuse();
      return {};
    }
    return Typed(code);
  }

  std::optional<int> Extended(int scan) {
    switch (scan) {
      case kDelete: Delete(); return {};
      // The PC keyboard flips its insert flag itself when Ins is pressed; here the
      // flag is ours, so Ins flips it as Ctrl-V does.
      case kInsert: ToggleInsert(); return {};
      case kLeft: index_ = std::max(index_ - 1, 0); return {};
      case kRight: index_ = std::min(index_ + 1, length_); return {};
      case kHome: index_ = 0; return {};
      case kEnd: index_ = length_; return {};
      case kCtrlLeft: WordLeft(); return {};
      case kCtrlRight: WordRight(); return {};
      case kCtrlEnd: DeleteToEnd(); return {};
      default: break;
    }
    // Negating the scan code keeps it apart from the positive codes of Enter, Esc and Tab.
    if (settings_.extended_exit) return Ending(-scan);
    Refuse();
    return {};
  }

  std::optional<int> Typed(std::uint8_t character) {
    character = ConvertCase(character, settings_.case_mode);
    if (index_ >= Capacity()) {
      if (settings_.beep_at_end) editor_.bell_();
    } else if ((classes_ & ClassOf(character)) == 0) {
      if (classes_ != 0) Refuse();  // a field that takes nothing stays quiet
    } else {
      Store(character);
    }
    if (settings_.auto_exit && length_ == Capacity()) return 0;
    return {};
  }

  void Store(std::uint8_t character) {
    if (editor_.insert_state_) {
      if (length_ >= Capacity()) return;
      std::copy_backward(field_.begin() + index_, field_.begin() + length_, field_.begin() + length_ + 1);
      ++length_;
    } else if (index_ == length_) {
      ++length_;
    }
    field_[machine::AsIndex(index_++)] = static_cast<char>(character);
  }

  std::optional<int> Ending(int exit_code) {
    if (must_fill_ && length_ != Capacity()) {
      Refuse();
      return {};
    }
    return exit_code;
  }

  void Refuse() {
    if (settings_.beep_on_error) editor_.bell_();
  }

  void ToggleInsert() { editor_.insert_state_ = !editor_.insert_state_; }

  void Delete() {
    if (index_ >= length_) return;
    std::copy(field_.begin() + index_ + 1, field_.begin() + length_, field_.begin() + index_);
    field_[machine::AsIndex(--length_)] = ' ';
  }

  void Backspace() {
    if (index_ == 0) {
      Refuse();
      return;
    }
    // Stepping back first puts index_ below length_, so Delete finds a character to remove.
    --index_;
    Delete();
  }

  void DeleteToEnd() {
    std::fill(field_.begin() + index_, field_.begin() + length_, ' ');
    length_ = index_;
  }

  bool WordStartsAt(int position) const {
    return field_[machine::AsIndex(position)] != ' ' && field_[machine::AsIndex(position - 1)] == ' ';
  }

  // Word starts before index 2 are not looked for: from there the cursor goes to 0.
  void WordLeft() {
    // In "ab cd ef" the cursor goes from index 6 to 3 and then to 0. At index 0 the search starts
    // at -1 and ends without reading the text.
    int position = index_ - 1;
    while (position >= 2 && !WordStartsAt(position)) --position;
    index_ = position >= 2 ? position : 0;
  }

  void WordRight() {
    if (index_ == length_) return;
    // Without a further word the search stops at length_, behind the last character.
    int position = index_ + 1;
    while (position < length_ && !WordStartsAt(position)) ++position;
    index_ = position;
  }

  // The longest text the field may hold now.
  int Capacity() const {
    if (!reach_) return width_;
    return std::clamp(reach_(std::string_view(field_).substr(0, machine::AsIndex(length_))), 0, width_);
  }

  // A text that may outgrow its columns keeps the cursor on one of them; a field as
  // wide as its text leaves the cursor behind a full field, as it always did.
  void Scroll() {
    if (Capacity() <= shown_width_) {
      first_shown_ = 0;
      return;
    }
    if (index_ < first_shown_) first_shown_ = index_;
    if (index_ - first_shown_ >= shown_width_) first_shown_ = index_ - shown_width_ + 1;
  }

  // Draws the field, places the cursor and gives it the shape of the insert state.
  void Show() {
    Scroll();
    int shown_length = std::clamp(length_ - first_shown_, 0, shown_width_);
    std::string shown = field_.substr(machine::AsIndex(first_shown_), machine::AsIndex(shown_length));
    shown.append(machine::AsIndex(shown_width_ - shown_length), static_cast<char>(settings_.fill));
    PutAttrTextAt(video_, shown, row_, column_, attribute_, page_, -1);
    int column = column_ + index_ - first_shown_;
    // Behind a field that ends in the last column the cursor stays on that column.
    if (column - 1 == machine::VideoMemory::kColumns) --column;
    video_.SetCursor(page_, row_, column);
    bool mono = !video_.colour();
    CursorShape shape =
        editor_.insert_state_ ? (mono ? kMonoInsert : kColourInsert) : (mono ? kMonoOverwrite : kColourOverwrite);
    video_.SetCursorShape(shape.start, shape.end);
  }

  FieldEditor& editor_;
  machine::VideoMemory& video_;
  const Settings& settings_;
  std::string& field_;
  const int width_;
  const int shown_width_;
  const Reach reach_;
  int length_;
  int first_shown_ = 0;
  int index_ = 0;
  const int classes_;
  const bool must_fill_;
  const std::uint8_t attribute_;
  const int page_;
  const int row_;
  const int column_;
  const CursorShape saved_shape_;
};

FieldEditor::FieldEditor(machine::VideoMemory& video, KeyReader read_key, Bell bell)
    : video_(video), read_key_(std::move(read_key)), bell_(std::move(bell)) {}

void FieldEditor::EditFieldCase(int case_mode, int tab_exits) {
  settings_.case_mode = case_mode;
  settings_.tab_exits = tab_exits != 0;
}

void FieldEditor::EditFieldStart(int start, int auto_exit) {
  settings_.start = start;
  settings_.auto_exit = auto_exit != 0;
}

void FieldEditor::EditFieldOptions(std::string_view fill, int extended_exit, int beep_on_error, int beep_at_end, int) {
  if (!fill.empty()) settings_.fill = static_cast<std::uint8_t>(fill.front());
  settings_.extended_exit = extended_exit != 0;
  settings_.beep_on_error = beep_on_error != 0;
  settings_.beep_at_end = beep_at_end != 0;
}

void FieldEditor::EditField(std::string& field, int& length, int classes, int must_fill, int attribute,
                            int& exit_code) {
  RunEdit(field, length, classes, must_fill != 0, attribute, static_cast<int>(field.size()), nullptr, exit_code);
}

void FieldEditor::EditScrollingField(std::string& field, int& length, int shown_width, const Reach& reach, int classes,
                                     int attribute, int& exit_code) {
  RunEdit(field, length, classes, false, attribute, shown_width, reach, exit_code);
}

void FieldEditor::RunEdit(std::string& field, int& length, int classes, bool must_fill, int attribute, int shown_width,
                          const Reach& reach, int& exit_code) {
  if (field.empty()) {
    exit_code = 0;
    return;
  }
  Edit edit(*this, field, length, classes, must_fill, static_cast<std::uint8_t>(attribute), shown_width, reach);
  exit_code = static_cast<int>(edit.Run());
  length = static_cast<int>(edit.length());
}

}  // namespace vinta::sys
