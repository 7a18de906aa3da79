// A caller in expert mode on a board with BBS lists: each answer the caller types
// is followed by a note of everything the door sent until it waited again (the
// echo of the answer left out).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "support/board_lists.h"
#include "support/door_scenario.h"

namespace vinta::search {

class ListScenario {
 public:
  // A remote caller, John Smith, with colour off unless asked for.
  explicit ListScenario(bool colour = false) {
    scenario.WriteFile("VINTA1.DEF", testing::NodeConfigLine(2));
    scenario.WriteFile("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1",
                                                                  colour ? "2" : "1", 45));
    scenario.WriteFile("VINTA.MEN", "The menu\r\n");
    Note();
    Answer("X");
  }

  // The caller types text and Enter.
  void Answer(const std::string& text) {
    scenario.CallerTypes(text + "\r");
    Note(text);
  }

  // The caller's answer that ends the session, without waiting for him again:
  // nothing follows it to note.
  void AnswerLast(const std::string& text) {
    scenario.CallerTypes(text + "\r");
    scenario.SessionEnds();
  }

  // Runs the session; replies()[i] is what followed answer i (0: the start, 1: X).
  void Run() { scenario.Run(); }
  const std::vector<std::string>& replies() const { return replies_; }
  // What followed the last answer.
  const std::string& last() const { return replies_.back(); }

  void Write(const std::string& name, const std::string& bytes) { scenario.WriteFile(name, bytes); }

  // A catalog whose entry 1 is the searchable list USBBS.LST (area codes at column
  // 33, states at state_column), its header entry, and the list itself.
  void WriteSearchableList(const std::string& records, const std::string& state_column = "46") {
    Write("VINTA.BBS", testing::CatalogLine("33", state_column, "usbbs.lst", "The national list"));
    Write("VINTA.HED", "USBBS.LST\r\n" + std::string(kHeader) + "\r\nunused\r\n");
    Write("LIST/USBBS.LST", records);
  }

  // Chooses the searchable list from the catalog.
  void ChooseList() {
    Answer("S");
    Answer("1");
  }

  static constexpr const char* kHeader = "Board name                      Phone        St Baud";
  session::Door& door() { return scenario.door(); }

  testing::DoorScenario scenario;

 private:
  // Keeps what was sent, without the echo of the answer.
  void Note(std::string echo = "") {
    scenario.Then([this, echo] {
      std::string sent = scenario.line.TakeSent();
      if (sent.compare(0, echo.size(), echo) == 0) sent.erase(0, echo.size());
      replies_.push_back(sent);
    });
  }
  std::vector<std::string> replies_;
};

// What a search sends: the page top, the erasing of a progress line, the records
// shown, the More prompt and the centred summary.
inline const std::string kErase = "\r" + std::string(46, ' ') + "\r";
inline const std::string kMore = "More [Y]es,(N)o,(NS)? ";

inline std::string PageTop(const std::string& progress) {
  return "\f\n" + std::string(ListScenario::kHeader) + "\r\n" + std::string(79, '-') + "\r\n" + progress;
}

inline std::string Shown(const std::string& records) {
  std::string lines;
  for (std::size_t at = 0; at + 79 <= records.size(); at += 79) lines += records.substr(at, 79) + "\r\n";
  return lines;
}

inline std::string Summary(const std::string& text) {
  std::size_t blanks = static_cast<std::size_t>(std::nearbyint(40.0 - text.size() / 2.0 - 1.0));
  return std::string("\n").append(blanks, ' ').append(text).append("\n\r\n");
}

// The start of text as long as expected, to compare the two.
inline std::string Head(const std::string& text, const std::string& expected) {
  return text.substr(0, expected.size());
}

// Counts the occurrences of text in bytes.
inline int CountOf(const std::string& bytes, const std::string& text) {
  int count = 0;
  for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + text.size())) ++count;
  return count;
}

}  // namespace vinta::search
