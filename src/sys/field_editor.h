// The one-line field editor of the maintenance screens: edits a text in place on
// the local screen, with the cursor keys and their WordStar control-key twins.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "machine/keyboard.h"
#include "machine/video.h"

namespace vinta::sys {

// Character classes that a field accepts, combined as a mask.
enum FieldClass {
  kFieldLetters = 1,     // A-Z and a-z
  kFieldDigits = 2,      // 0-9
  kFieldSymbols = 4,     // every other character below 128 except space
  kFieldHighChars = 16,  // 128-255
  kFieldSpace = 32,
};

// Edits fields on the active page of a video memory. The settings persist from
// one edit to the next and change only through the three settings calls.
class FieldEditor {
 public:
  // Returns the next key, waiting until there is one.
  using KeyReader = std::function<machine::PcKey()>;
  // Sounds the bell.
  using Bell = std::function<void()>;
  // The longest text that a field may hold, by the text it holds so far.
  using Reach = std::function<int(std::string_view text)>;

  FieldEditor(machine::VideoMemory& video, KeyReader read_key, Bell bell);

  // case_mode > 0 turns typed a-z into A-Z, < 0 typed A-Z into a-z, 0 leaves them;
  // tab_exits nonzero lets Tab end an edit with exit code 9.
  void EditFieldCase(int case_mode, int tab_exits);
  // start 0 puts the cursor at the end of the text, n > 0 at position n (never past
  // the end of the text); auto_exit nonzero ends an edit with exit code 0 as soon as
  // a printable key leaves the field full.
  void EditFieldStart(int start, int auto_exit);
  // fill's first character is shown in the unused part of a field (an empty fill
  // keeps the current one); extended_exit nonzero lets the extended keys that the
  // editor does not use end an edit; beep_on_error rings at refused keys;
  // beep_at_end rings at typing past a full field. no_wait is accepted for the
  // callers' sake: the field is always drawn at once.
  void EditFieldOptions(std::string_view fill, int extended_exit, int beep_on_error, int beep_at_end, int no_wait);

  // Edits field in place at the cursor of the active page; the field's size is its
  // width and length the count of meaningful characters at its start, on entry and
  // on return. classes is a FieldClass mask of what may be typed; must_fill nonzero
  // refuses every ending until the text fills the field. exit_code: 13 Enter,
  // 27 Esc, 9 Tab, 0 automatic exit (and an empty field), -scan for an extended key.
  // Bytes past the final length are left as they are.
  void EditField(std::string& field, int& length, int classes, int must_fill, int attribute, int& exit_code);
  // As EditField, on a field that shows shown_width columns of a text that may run to
  // reach(text) characters (never more than field's size): the text scrolls in its
  // columns to keep the cursor in view once it may be longer than they are.
  void EditScrollingField(std::string& field, int& length, int shown_width, const Reach& reach, int classes,
                          int attribute, int& exit_code);

  // The keyboard's insert state, which Ins and Ctrl-V toggle; off at start.
  bool insert_state() const { return insert_state_; }
  void set_insert_state(bool on) { insert_state_ = on; }

 private:
  // One edit in progress.
  class Edit;
  void RunEdit(std::string& field, int& length, int classes, bool must_fill, int attribute, int shown_width,
               const Reach& reach, int& exit_code);

  struct Settings {
    std::uint8_t fill = '_';
    int case_mode = 0;
    bool tab_exits = false;
    int start = 0;
    bool auto_exit = false;
    bool extended_exit = false;
    bool beep_on_error = false;
    bool beep_at_end = false;
  };

  machine::VideoMemory& video_;
  KeyReader read_key_;
  Bell bell_;
  Settings settings_;
  bool insert_state_ = false;
};

}  // namespace vinta::sys
