/*
 * Drives a FieldEditor with scripted keys over a video memory and checks the field, its length,
 * the exit code, the cursor and the bells. Sequences that differ only in data are rows of one
 * table. The tests after it take what a row cannot express: untouched defaults, page and fill,
 * cursor shape, state kept between edits, column 80 and an empty field. Bench shows how an edit
 * ended, RecordingBench also the screen at each key read. Keys and cursor are set before
 * EditField, which reads the script until a key ends the edit.
 */
#include "sys/field_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/key_script.h"

namespace vinta::sys {
namespace {

using machine::PcKey;
using machine::VideoMemory;

// Takes control characters as well as printable ones: Enter is K(13), and Ctrl-S, which moves
// left, is K(19).
constexpr PcKey K(int character) { return PcKey{machine::KeyKind::kCharacter, character}; }
constexpr PcKey X(int scan) { return PcKey{machine::KeyKind::kExtended, scan}; }

constexpr int kEnter = 13, kEsc = 27, kTab = 9, kBackspace = 8, kCtrlQ = 17;
constexpr int kF1 = 59, kUp = 72, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79, kIns = 82, kDel = 83;
constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117;

constexpr int kFieldRow = 5, kFieldColumn = 10;

// An editor on a colour screen whose cursor stands at the field's place.
struct Bench {
  VideoMemory video;
  testing::KeyScript keys;
  int bells = 0;
  // Declared last, because it is built from video and its callbacks reach keys and bells. They
  // capture this, so a Bench has to stay where it was built.
  FieldEditor editor{video, [this] { return keys.Next(); }, [this] { ++bells; }};

  explicit Bench(int row = kFieldRow, int column = kFieldColumn) { video.SetCursor(0, row, column); }
  // 0 is the field's first cell. Holds only for a field at kFieldColumn on page 0.
  int CursorIndex() const { return video.cursor_column(0) - kFieldColumn; }
};

// The settings of one edit, where a case differs from the usual ones.
struct EditOptions {
  // Counted from 1: n puts the cursor on the nth character, or behind the text if that comes
  // first, and 0 puts it behind the text. With "ABCD", 3 gives index 2.
  int start = 1;
  bool insert = false;
  // The character classes the field accepts, all five unless a case narrows them.
  int classes = kFieldLetters | kFieldDigits | kFieldSymbols | kFieldHighChars | kFieldSpace;
  // In this and the next four settings, 0 is off and the cases write -1 for on.
  int must_fill = 0;
  int auto_exit = 0;
  int extended_exit = 0;
  int beep_at_end = 0;
  int tab_exits = 0;
  // 1 turns letters to upper case, -1 to lower case, and 0 leaves them as typed.
  int case_mode = 0;
};

struct EditCase {
  const char* name;
  std::string field;  // its size is the width
  // How much of the field is text; the cells after it are blanks to be filled.
  int length;
  std::vector<PcKey> keys;
  std::string final_field;
  int final_length;
  int cursor_index;
  // The code of the key that ended the edit (13, 27 or 9), the negated scan code for an extended
  // exit (-59 for F1), or 0 when filling the field ended it.
  int exit_code;
  int bells;
  EditOptions options = {};
};

// The last key of a row has to be the one that ends the edit, since the test also checks that no
// key is left. In "ctrl-q prefixes the next key only" the cursor starts at 4, Left uses up the
// prefix and moves to 3, and Ctrl-S is then a plain step to 2; with the prefix still in force it
// would jump to 0. In "must fill refuses every ending" Enter, Esc and F1 ring once each, C fills
// the third cell, and only then does Enter end the edit.
const EditCase kEditCases[] = {
    // Typing.
    {"overwrite replaces", "AB ", 2, {K('X'), K(kEnter)}, "XB ", 2, 1, 13, 0},
    {"insert shifts right", "AB ", 2, {K('X'), K(kEnter)}, "XAB", 3, 1, 13, 0, {.insert = true}},
    {"insert into a full field drops silently", "AB ", 2, {K('X'), K('Y'), K(kEnter)}, "XAB", 3, 1, 13, 0,
     {.insert = true, .beep_at_end = -1}},
    {"overwrite at the end appends", "AB  ", 2, {K('C'), K(kEnter)}, "ABC ", 3, 3, 13, 0, {.start = 0}},
    {"typing past a full field", "AB", 2, {K('C'), K(kEnter)}, "AB", 2, 2, 13, 0, {.start = 0}},
    {"typing past a full field rings at end", "AB", 2, {K('C'), K(kEnter)}, "AB", 2, 2, 13, 1,
     {.start = 0, .beep_at_end = -1}},
    {"letter in a digits field", "1  ", 1, {K('a'), K(kEnter)}, "1  ", 1, 1, 13, 1,
     {.start = 0, .classes = kFieldDigits}},
    {"mask 0 takes nothing quietly", "   ", 0, {K('a'), K('1'), K(kEnter)}, "   ", 0, 0, 13, 0, {.classes = 0}},
    {"symbol refused by letters and digits", "  ", 0, {K('#'), K(kEnter)}, "  ", 0, 0, 13, 1,
     {.classes = kFieldLetters | kFieldDigits}},
    {"symbol class", "  ", 0, {K('#'), K(' '), K(kEnter)}, "# ", 1, 1, 13, 1, {.classes = kFieldSymbols}},
    {"space class", "  ", 0, {K(' '), K('#'), K(kEnter)}, "  ", 1, 1, 13, 1, {.classes = kFieldSpace}},
    {"high characters", "  ", 0, {K(0xC8), K('a'), K(kEnter)}, "\xC8 ", 1, 1, 13, 1, {.classes = kFieldHighChars}},
    {"upper-casing", "  ", 0, {K('a'), K('B'), K(kEnter)}, "AB", 2, 2, 13, 0, {.case_mode = 1}},
    {"lower-casing", "  ", 0, {K('A'), K(kEnter)}, "a ", 1, 1, 13, 0, {.case_mode = -1}},
    // Deleting.
    {"backspace at 0", "AB ", 2, {K(kBackspace), K(kEnter)}, "AB ", 2, 0, 13, 1},
    {"backspace at the end", "ABC", 3, {K(kBackspace), K(127), K(kEnter)}, "A  ", 1, 1, 13, 0, {.start = 0}},
    {"backspace in the middle", "ABCD", 4, {K(kBackspace), K(kEnter)}, "ACD ", 3, 1, 13, 0, {.start = 3}},
    {"del pulls the rest left", "ABCD", 4, {X(kDel), K(7), K(kEnter)}, "AD  ", 2, 1, 13, 0, {.start = 2}},
    {"del at the end does nothing", "AB  ", 2, {X(kDel), K(kEnter)}, "AB  ", 2, 2, 13, 0, {.start = 0}},
    {"ctrl-end blanks the rest", "ABCD", 4, {X(kCtrlEnd), K(kEnter)}, "A   ", 1, 1, 13, 0, {.start = 2}},
    {"ctrl-q ctrl-y is ctrl-end", "ABCD", 4, {K(kCtrlQ), K(25), K(kEnter)}, "AB  ", 2, 2, 13, 0, {.start = 3}},
    {"ctrl-y alone refused", "ABCD", 4, {K(25), K(kEnter)}, "ABCD", 4, 2, 13, 1, {.start = 3}},
    // Moving.
    {"left stops at 0", "AB", 2, {X(kLeft), X(kLeft), K(19), K(kEnter)}, "AB", 2, 0, 13, 0, {.start = 0}},
    {"right stops at the end of the text", "AB  ", 2, {X(kRight), K(4), X(kRight), K(kEnter)}, "AB  ", 2, 2, 13, 0},
    {"home and end", "ABCD", 4, {X(kHome), K('x'), X(kEnd), K(kEnter)}, "xBCD", 4, 4, 13, 0, {.start = 3}},
    {"ctrl-q ctrl-s and ctrl-q ctrl-d", "ABCD", 4, {K(kCtrlQ), K(19), K('x'), K(kCtrlQ), K(4), K(kEnter)},
     "xBCD", 4, 4, 13, 0, {.start = 3}},
    {"ctrl-q prefixes the next key only", "ABCD", 4, {K(kCtrlQ), X(kLeft), K(19), K(kEnter)}, "ABCD", 4, 2, 13, 0,
     {.start = 0}},
    {"word left to the last word", "ab cd ef", 8, {X(kCtrlLeft), K(kEnter)}, "ab cd ef", 8, 6, 13, 0, {.start = 0}},
    {"word left from inside a word", "ab cd ef", 8, {X(kCtrlLeft), K(kEnter)}, "ab cd ef", 8, 3, 13, 0, {.start = 5}},
    {"word left to 0", "ab cd ef", 8, {K(1), K(kEnter)}, "ab cd ef", 8, 0, 13, 0, {.start = 4}},
    {"word left skips a word at index 1", " ab", 3, {K(1), K(kEnter)}, " ab", 3, 0, 13, 0, {.start = 0}},
    {"word right twice", "ab cd ef", 8, {X(kCtrlRight), K(6), K(kEnter)}, "ab cd ef", 8, 6, 13, 0},
    {"word right runs to the end", "ab cd ef", 8, {X(kCtrlRight), K(6), K(6), K(kEnter)}, "ab cd ef", 8, 8, 13, 0},
    {"word right stays at the end", "ab  ", 2, {K(6), K(kEnter)}, "ab  ", 2, 2, 13, 0, {.start = 0}},
    // Insert state.
    {"ins toggles insert", "AB ", 2, {X(kIns), K('X'), K(kEnter)}, "XAB", 3, 1, 13, 0},
    {"ctrl-v toggles back to overwrite", "AB ", 2, {K(22), K('X'), K(kEnter)}, "XB ", 2, 1, 13, 0, {.insert = true}},
    // Ending.
    {"esc", "AB ", 2, {K(kEsc)}, "AB ", 2, 0, 27, 0},
    {"tab refused by default", "AB ", 2, {K(kTab), K(kEnter)}, "AB ", 2, 0, 13, 1},
    {"tab exits when set", "AB ", 2, {K(kTab)}, "AB ", 2, 0, 9, 0, {.tab_exits = -1}},
    {"other control characters refused", "AB ", 2, {K(2), K(0), K(kEnter)}, "AB ", 2, 0, 13, 2},
    {"extended key refused by default", "AB ", 2, {X(kF1), K(24), K(kEnter)}, "AB ", 2, 0, 13, 2},
    {"extended exit f1", "AB ", 2, {X(kF1)}, "AB ", 2, 0, -59, 0, {.extended_exit = -1}},
    {"extended exit ctrl-x is down", "AB ", 2, {K(24)}, "AB ", 2, 0, -80, 0, {.extended_exit = -1}},
    {"extended exit ctrl-e is up", "AB ", 2, {K(5)}, "AB ", 2, 0, -kUp, 0, {.extended_exit = -1}},
    {"must fill refuses every ending", "AB ", 2, {K(kEnter), K(kEsc), X(kF1), K('C'), K(kEnter)}, "ABC", 3, 3, 13, 3,
     {.start = 0, .must_fill = -1, .extended_exit = -1}},
    {"auto exit on the filling key", "AB ", 2, {K('C')}, "ABC", 3, 3, 0, 0, {.start = 0, .auto_exit = -1}},
    {"auto exit on a dropped key too", "ABC", 3, {K('D')}, "ABC", 3, 3, 0, 0, {.start = 0, .auto_exit = -1}},
    {"no auto exit while short", "A  ", 1, {K('B'), K(kEnter)}, "AB ", 2, 2, 13, 0, {.start = 0, .auto_exit = -1}},
    // Entry.
    {"length beyond the width is the width", "AB", 40, {K(kEnter)}, "AB", 2, 2, 13, 0, {.start = 0}},
    {"start past the text stops at its end", "AB    ", 2, {K('C'), K(kEnter)}, "ABC   ", 3, 3, 13, 0, {.start = 5}},
};

TEST(EditField, KeySequences) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.name);
    // New for every case, because the insert state and the settings stay with an editor from one
    // edit to the next.
    Bench bench;
    for (PcKey key : c.keys) bench.keys.Key(key);
    bench.editor.set_insert_state(c.options.insert);
    bench.editor.EditFieldStart(c.options.start, c.options.auto_exit);
    bench.editor.EditFieldOptions("", c.options.extended_exit, -1, c.options.beep_at_end, -1);
    bench.editor.EditFieldCase(c.options.case_mode, c.options.tab_exits);
    std::string field = c.field;
    // No case expects 99, so an edit that never set the exit code would show.
    int length = c.length, exit_code = 99;
    // An exception fails this case alone, and the loop goes on with the rest of the table.
    EXPECT_NO_THROW(bench.editor.EditField(field, length, c.options.classes, c.options.must_fill, 0x1E, exit_code));
    EXPECT_EQ(field, c.final_field);
    EXPECT_EQ(length, c.final_length);
    EXPECT_EQ(exit_code, c.exit_code);
    EXPECT_EQ(bench.CursorIndex(), c.cursor_index);
    EXPECT_EQ(bench.bells, c.bells);
    EXPECT_TRUE(bench.keys.empty()) << "the edit ended before its last key";
  }
}

// What the screen showed each time the editor asked for a key.
struct Seen {
  std::string row;
  int cursor_column;
  int shape_start;
  int shape_end;
};

// An editor that records the screen at every key it reads.
struct RecordingBench {
  VideoMemory video;
  testing::KeyScript keys;
  std::vector<Seen> seen;
  // Page and row are read at each key, so a test can set them after building the bench, as long as
  // it does so before the edit.
  int page = 0;
  int row = kFieldRow;
  FieldEditor editor{video,
                     [this] {
                       // Recorded before the key is handed over: seen[0] is the field as first
                       // drawn, and seen[n] shows the effect of the first n keys.
                       seen.push_back(Seen{video.Snapshot(page).Row(row), video.cursor_column(page),
                                           video.cursor_start(), video.cursor_end()});
                       return keys.Next();
                     },
                     [] {}};
};

TEST(EditField, DefaultsBeforeAnySetting) {
  Bench bench;
  // Tab and F1 would each end the edit if their exits were on, and X would then never reach the
  // field.
  bench.keys.Char(kTab).Scan(kF1).Char('X').Char(kEnter);
  std::string field = "AB  ";
  int length = 2, exit_code = 99;
  bench.editor.EditField(field, length, kFieldLetters, 0, 7, exit_code);
  // Cursor at the end, Tab and F1 refused without a bell, no exit on filling.
  EXPECT_EQ(field, "ABX ");
  EXPECT_EQ(exit_code, 13);
  EXPECT_EQ(bench.bells, 0);
  // Columns count from 1 and the row's string from 0, so column 10 is index 9. The fourth cell
  // shows the fill character, while the field itself holds a space there.
  EXPECT_EQ(bench.video.Snapshot(0).Row(kFieldRow).substr(kFieldColumn - 1, 4), "ABX_");
}

TEST(EditField, DrawsInPlaceOnTheActivePageWithTheFill) {
  RecordingBench bench;
  bench.page = 2;
  bench.row = 7;
  bench.video.set_active_page(2);
  // A mark just behind the field: five cells from column 20 end at 24, so drawing one cell too
  // many would overwrite it.
  bench.video.Set(2, 7, 25, machine::Cell{'|', 7});
  auto edit = [&](std::string_view fill, std::vector<PcKey> keys) {
    bench.seen.clear();
    // Set again for every edit, since the field is drawn where the cursor stands and the edit
    // before has moved it.
    bench.video.SetCursor(2, 7, 20);
    for (PcKey key : keys) bench.keys.Key(key);
    bench.editor.EditFieldOptions(fill, 0, 0, 0, -1);
    std::string field = "AB   ";
    int length = 2, exit_code = 0;
    bench.editor.EditField(field, length, kFieldLetters, 0, 0x1E, exit_code);
  };
  edit("", {K('C'), K(kEnter)});
  ASSERT_EQ(bench.seen.size(), 2u);
  // Index 19 is column 20, so six characters take in the five cells and the mark.
  EXPECT_EQ(bench.seen[0].row.substr(19, 6), "AB___|");
  EXPECT_EQ(bench.seen[1].row.substr(19, 6), "ABC__|");
  // Three characters from column 20 leave the cursor at 20 + 3 = 23.
  EXPECT_EQ(bench.seen[1].cursor_column, 23);
  for (int column = 20; column <= 24; ++column) EXPECT_EQ(bench.video.At(2, 7, column).attribute, 0x1E);
  EXPECT_EQ(bench.video.At(2, 7, 25).attribute, 7);
  // Page 0 must stay blank, as the edit belongs to the active page, 2.
  EXPECT_EQ(bench.video.Snapshot(0).Row(7), std::string(80, ' '));
  // Of a fill of two characters only the first is drawn, in all three unused cells.
  edit("\xB0\xB1", {K(kEnter)});
  EXPECT_EQ(bench.seen[0].row.substr(19, 5), "AB\xB0\xB0\xB0");
  edit("", {K(kEnter)});
  EXPECT_EQ(bench.seen[0].row.substr(19, 5), "AB\xB0\xB0\xB0") << "an empty fill keeps the last one";
}

TEST(EditField, CursorShapeFollowsTheInsertStateAndIsRestored) {
  struct Case {
    bool colour;
    // First and last line of the cursor in each state: insert makes it taller by starting higher,
    // with the same last line.
    int overwrite_start, overwrite_end, insert_start, insert_end;
  } cases[] = {{true, 6, 7, 4, 7}, {false, 11, 13, 8, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour ? "colour" : "monochrome");
    RecordingBench bench;
    bench.video.set_colour(c.colour);
    // Unlike all four shapes expected during the edit, so finding 1 and 2 afterwards proves that
    // the old shape was put back.
    bench.video.SetCursorShape(1, 2);
    // Ins turns insert on and 22 (Ctrl-V) turns it off again. As each record precedes its key, the
    // three show overwrite, insert and overwrite.
    bench.keys.Scan(kIns).Char(22).Char(kEnter);
    std::string field = "  ";
    int length = 0, exit_code = 0;
    bench.editor.EditField(field, length, kFieldLetters, 0, 7, exit_code);
    ASSERT_EQ(bench.seen.size(), 3u);
    EXPECT_EQ(bench.seen[0].shape_start, c.overwrite_start);
    EXPECT_EQ(bench.seen[0].shape_end, c.overwrite_end);
    EXPECT_EQ(bench.seen[1].shape_start, c.insert_start);
    EXPECT_EQ(bench.seen[1].shape_end, c.insert_end);
    EXPECT_EQ(bench.seen[2].shape_start, c.overwrite_start);
    EXPECT_EQ(bench.video.cursor_start(), 1);
    EXPECT_EQ(bench.video.cursor_end(), 2);
  }
}

TEST(EditField, InsertStateOutlivesTheEdit) {
  Bench bench;
  // One script for two edits: the first ends at the first Enter and leaves X and the second Enter
  // to the other.
  bench.keys.Scan(kIns).Char(kEnter).Char('X').Char(kEnter);
  std::string field = "AB ";
  int length = 2, exit_code = 0;
  // Both edits start on the first character. From behind the text, X would give "ABX" in either
  // state and prove nothing.
  bench.editor.EditFieldStart(1, 0);
  bench.editor.EditField(field, length, kFieldLetters, 0, 7, exit_code);
  EXPECT_TRUE(bench.editor.insert_state());
  bench.editor.EditField(field, length, kFieldLetters, 0, 7, exit_code);
  // Had the state gone back to overwrite, X would have replaced the A and left "XB ".
  EXPECT_EQ(field, "XAB");
}

TEST(EditField, CursorStaysOnColumn80BehindAFullField) {
  struct Case {
    int column;
    int length;
    int cursor_column;
  } cases[] = {{78, 3, 80}, {78, 2, 80}, {77, 3, 80}, {70, 3, 73}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    Bench bench(kFieldRow, c.column);
    bench.keys.Char(kEnter);
    std::string field = "ABC";
    int length = c.length, exit_code = 0;
    bench.editor.EditField(field, length, kFieldLetters, 0, 7, exit_code);
    // Compared as a screen column, because CursorIndex counts from kFieldColumn and these fields
    // start elsewhere.
    EXPECT_EQ(bench.video.cursor_column(0), c.cursor_column);
    EXPECT_EQ(bench.video.cursor_row(0), kFieldRow);
  }
}

TEST(EditField, EmptyFieldReturnsAtOnce) {
  Bench bench;
  // Queued to show that it is not read: the script must still hold it afterwards.
  bench.keys.Char(kEnter);
  bench.video.SetCursorShape(1, 2);
  std::string field;
  int length = 5, exit_code = 99;
  // must_fill is on here, and still the edit neither waits for a key nor draws anything.
  bench.editor.EditField(field, length, kFieldLetters, -1, 7, exit_code);
  EXPECT_EQ(exit_code, 0);
  // Length stays as passed in, unlike the table's length of 40, which is cut to its field's width
  // of 2.
  EXPECT_EQ(length, 5);
  EXPECT_FALSE(bench.keys.empty());
  EXPECT_EQ(bench.video.Snapshot(0).Row(kFieldRow), std::string(80, ' '));
  // The shape set above is still in place after the call.
  EXPECT_EQ(bench.video.cursor_start(), 1);
}

}  // namespace
}  // namespace vinta::sys
