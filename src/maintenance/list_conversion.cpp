#include "maintenance/list_conversion.h"

#include <stdexcept>

#include "control/error_dispatch.h"
#include "maintenance/answer_dates.h"
#include "maintenance/internet_list_file.h"
#include "maintenance/list_converter.h"
#include "maintenance/list_text.h"
#include "maintenance/same_file.h"
#include "maintenance/status_legend.h"
#include "platform/clock.h"
#include "session/caller_io.h"
#include "session/door.h"
#include "session/jump.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "sys/file_helpers.h"
#include "sys/screen_helpers.h"
#include "sys/string_helpers.h"

namespace vinta::maintenance {
namespace {

using session::Failure;
using session::Site;

constexpr int kNameWidth = 41;
// Typed names: letters, digits and other characters below 128, no spaces.
constexpr int kNameClasses = sys::kFieldLetters | sys::kFieldDigits | sys::kFieldSymbols;
constexpr int kBlinkingBrightRed = 28;
constexpr int kBlinkingBlack = 16;
constexpr int kBrown = 6;
constexpr std::uint8_t kFill = 176;
// The running count is shown at most this often, so that drawing it never slows
// the conversion down.
constexpr double kCountIntervalSeconds = 0.1;
const std::string kContinue = "Press [ENTER] to continue ";
// The message box's lines, from column 31 to its frame.
constexpr std::size_t kMessageWidth = 42;

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// What the conversion wrote, in the place of its progress line. A list of telnet
// boards or one whose codes stand elsewhere gives no records: the sysop is told
// so, with the column that was looked at, instead of an empty list and no word.
std::string OutcomeLine(std::int64_t records, int area_column) {
  if (records == 0) return "No records: no area code at column " + std::to_string(area_column);
  return RecordsWrittenText(records);
}

// An internet list's entries that cannot be used are only counted here: the
// command line conversion names each of them.
std::string BoardsOutcomeLine(const lists::InternetList& boards) {
  const std::int64_t skipped = lists::SkippedEntries(boards);
  return RecordsWrittenText(boards.written) + (skipped == 0 ? "" : ", " + std::to_string(skipped) + " skipped");
}

class ConversionScreen {
 public:
  explicit ConversionScreen(Screen& screen) : screen_(screen), door_(screen.equipment()) {
    door_.session.LocalRun = true;
    door_.session.NoSerial = true;
  }

  void Run() {
    for (;;) {
      try {
        Converse();
        return;
      } catch (const Failure& failure) {
        HandleFailure(failure);
      }
    }
  }

 private:
  // The questions and the conversion, from the first question on.
  void Converse() {
    DrawScreen();
    std::string raw;
    if (!AskRawList(raw)) return;
    // A directory of internet boards has no area codes to ask the column of.
    const lists::InternetForm form = lists::InternetFormOf(ReadListStart(door_.equipment.files, raw));
    int area_column = 0;
    if (form != lists::InternetForm::kUnknown) {
      screen_.Write(7, 11, "A " + lists::FormName(form) + ": no area codes");
    } else if (!AskAreaColumn(area_column)) {
      return;
    }
    std::string list;
    if (!AskList(raw, list)) return;
    if (form != lists::InternetForm::kUnknown) {
      ConvertBoards(raw, list);
    } else {
      Convert(raw, area_column, list);
    }
  }

  // The conversion's own steps show their notice and start again from the first
  // question; any other failure goes to the door's handler, which ends the program.
  void HandleFailure(const Failure& failure) {
    std::string notice = ConversionNotice(failure);
    if (!notice.empty()) {
      session::FatalNotice(door_, notice);
      return;
    }
    try {
      control::ErrorDispatch(door_, failure);
    } catch (const session::Jump& jump) {
      if (jump.place == session::Place::kCloseAndEnd) session::EndSession(door_);
      throw std::logic_error("the list conversion has no such place");
    }
  }

  void DrawScreen() {
    colour_ = screen_.colour();
    background_ = colour_ ? 1 : 0;
    box_foreground_ = colour_ ? 1 : 0;
    box_title_ = colour_ ? kBrown : -1;
    field_attribute_ = sys::ColorAttr(7, background_);
    screen_.SetPrintColours(colour_ ? 15 : 7, background_);
    screen_.Clear();
    screen_.FillShade();
    // Built by appending: g++ 12 takes the chain of string additions, inlined at
    // -O3, for overlapping copies (-Wrestrict).
    std::string title(1, ' ');
    title.append(Repeat(196, 17)).append(" [ ").append(session::ProgramName);
    title.append(" 4.0  BBS List Conversion ] ").append(Repeat(196, 16)).append(1, ' ');
    screen_.Print(2, 4, title);
  }

  void DrawBox(int top, int left, int bottom, int right, int title_colour, const std::string& title) {
    screen_.DrawBox({top, left, bottom, right, box_foreground_, 7, title_colour, title, true, -2});
  }

  std::string AskName(int row, int column) {
    screen_.ShowCursorAt(row, column);
    std::string name = screen_.Edit(kNameWidth, kNameClasses, field_attribute_);
    sys::UpperCase(name);
    return name;
  }

  bool AskRawList(std::string& raw) {
    for (;;) {
      DrawBox(5, 9, 7, 52, box_title_, " Input List (Unconverted) ");
      screen_.Write(5, 11, "Enter Path & Filename of UNconverted List");
      raw = AskName(6, 11);
      if (raw.empty()) return false;
      if (door_.Exists(raw)) return true;
      Message(raw, "This file does not exist");
    }
  }

  bool AskAreaColumn(int& area_column) {
    screen_.Write(7, 11, "Enter Area Code start position");
    for (;;) {
      screen_.ShowCursorAt(7, 42);
      std::string typed = screen_.Edit(2, sys::kFieldDigits, field_attribute_);
      if (typed.empty()) return false;
      area_column = TypedNumber(typed);
      if (area_column >= kFirstAreaColumn && area_column <= kLastAreaColumn) return true;
      Message("Area code starting position must", "be a number from 1 through 68");
    }
  }

  bool AskList(std::string& raw, std::string& list) {
    for (;;) {
      DrawBox(12, 19, 14, 62, box_title_, " Output List (Converted) ");
      screen_.Write(13, 21, "Enter Path & Filename of CONVERTED List");
      list = AskName(14, 21);
      if (list.empty()) return false;
      if (list.find(".OLD") != std::string::npos) {
        Message(".OLD is not an allowed filename", "extension for a converted list.");
        continue;
      }
      if (!SameFile(door_.equipment.files, raw, list) || MoveAside(raw)) return true;
      // This one message keeps the title colour of the output box.
      ShowMessage("An error occured while renaming files.", "Use a different name for the output file.", box_title_,
                  box_title_);
    }
  }

  // Renames the raw list to its .OLD name, which it is read from from now on.
  bool MoveAside(std::string& raw) {
    std::string old_name = OldListName(raw);
    if (door_.equipment.file_helpers.RenameFile(raw, old_name) != sys::DosError::kNone) return false;
    screen_.Print(25, 2, raw + "  renamed to  " + old_name);
    // Shown in the place of the input field, which held the old name.
    std::string shown = old_name;
    if (shown.size() < kNameWidth) shown.append(kNameWidth - shown.size(), static_cast<char>(kFill));
    screen_.Write(6, 11, shown);
    raw = old_name;
    return true;
  }

  void Convert(const std::string& raw, int area_column, const std::string& list) {
    DrawBox(19, 29, 21, 72, box_title_, " Current Message ");
    screen_.Write(19, 31, "Processing line #");
    session::Equipment& equipment = door_.equipment;
    double shown_at = equipment.clock.SecondsSinceMidnight();
    auto show_count = [&](std::int64_t records) {
      double now = equipment.clock.SecondsSinceMidnight();
      // Midnight turns the clock back: that counts as time gone by.
      if (now >= shown_at && now - shown_at < kCountIntervalSeconds) return;
      shown_at = now;
      ShowCount(records);
      if (equipment.show_local) equipment.show_local();
    };
    std::int64_t records = ConvertListFile(equipment.files, raw, area_column, list, show_count);
    Finish(OutcomeLine(records, area_column));
  }

  void ConvertBoards(const std::string& raw, const std::string& list) {
    const lists::InternetList boards = ConvertInternetFile(
        door_.equipment.files, raw, list, IsoDate(door_.equipment.clock.DateText()), [](const lists::ListProblem&) {});
    if (!boards.unusable.empty()) {
      // Why, over the box's two lines, broken at a blank.
      const std::string& why = boards.unusable;
      const std::size_t blank = why.size() <= kMessageWidth ? why.size() : why.rfind(' ', kMessageWidth);
      const std::size_t cut = blank == std::string::npos ? kMessageWidth : blank;
      Message(why.substr(0, cut), why.substr(std::min(why.size(), cut + 1), kMessageWidth));
      return;
    }
    DrawBox(19, 29, 21, 72, box_title_, " Current Message ");
    // Below the boxes, where a renamed raw list is told.
    if (const std::string trouble = WriteStatusLegend(door_.equipment.files, list); !trouble.empty())
      screen_.Print(25, 2, trouble);
    Finish(BoardsOutcomeLine(boards));
  }

  // The outcome in the place of the progress line, until the sysop goes on.
  void Finish(const std::string& outcome) {
    screen_.Write(19, 31, Padded(outcome, kMessageWidth));
    screen_.Write(20, 31, "List conversion is complete");
    screen_.Write(21, 31, kContinue);
    Pause();
  }

  void ShowCount(std::int64_t records) { screen_.Print(19, 49, session::NumberText(records) + " "); }

  // The message box with two lines until the sysop presses Enter; then empty again.
  void Message(const std::string& first, const std::string& second) {
    ShowMessage(first, second, colour_ ? kBlinkingBrightRed : kBlinkingBlack, box_foreground_);
  }

  void ShowMessage(const std::string& first, const std::string& second, int title_colour, int empty_title_colour) {
    DrawBox(19, 29, 21, 72, title_colour, " Current Message ");
    screen_.Write(19, 31, first);
    screen_.Write(20, 31, second);
    screen_.Write(21, 31, kContinue);
    Pause();
    DrawBox(19, 29, 21, 72, empty_title_colour, " Current Message ");
  }

  void Pause() {
    int foreground = colour_ ? 1 : 0;
    screen_.SetPrintColours(foreground, 7);
    screen_.ShowCursorAt(21, 56);
    screen_.Edit(1, sys::kFieldSpace, sys::ColorAttr(foreground, 7));
    screen_.SetPrintColours(7, background_);
  }

  Screen& screen_;
  session::Door door_;
  bool colour_ = true;
  int background_ = 1;
  int box_foreground_ = 1;
  int box_title_ = kBrown;
  int field_attribute_ = 0;
};

}  // namespace

std::string OldListName(const std::string& name) {
  std::size_t file_start = name.find_last_of("\\/:");
  file_start = file_start == std::string::npos ? 0 : file_start + 1;
  std::size_t dot = name.find('.', file_start);
  return name.substr(0, dot) + ".OLD";
}

void ConvertLists(Screen& screen) { ConversionScreen(screen).Run(); }

std::string ConversionNotice(const Failure& failure) {
  switch (failure.SiteNumber) {
    case Site::kOpenRawList:
      return failure.ErrorNumber == session::error::kFileNotFound ? failure.FileName + " Not Found" : "";
    case Site::kReadRawList: return "Error reading " + failure.FileName;
    case Site::kCreateList:
    case Site::kWriteList: return "Error creating " + failure.FileName;
    default: return "";
  }
}

}  // namespace vinta::maintenance
