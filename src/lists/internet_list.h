// An internet BBS list, told apart by its content, as the records of a searchable
// list: one for each telnet board, each host and port once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lists/board_details.h"
#include "lists/internet_board.h"
#include "machine/byte_source.h"

namespace vinta::lists {

enum class InternetForm { kUnknown, kSyncterm, kQodem, kCsv, kUserDatabase };

// What a conversion of a list came to.
struct InternetList {
  InternetForm form = InternetForm::kUnknown;
  std::int64_t written = 0;
  // The boards written, of each kind: with telnet, with SSH but no telnet, with
  // RLogin alone; and of them, those whose main address the record shows cut.
  std::int64_t telnet = 0;
  std::int64_t ssh_only = 0;
  std::int64_t rlogin_only = 0;
  std::int64_t cut_addresses = 0;
  std::int64_t not_telnet = 0;
  std::int64_t duplicates = 0;
  std::int64_t problems = 0;  // entries left out, each given to the conversion's output
  std::string unusable;       // why the file is no list at all; nothing is written then
  bool read_failed = false;   // the text could not be read to its end
};

// Where a conversion puts what it makes of a list, as it goes, so that nothing of
// it is held: each record (79 bytes, no line end) with the board's details, which
// list the board as of the day listed (YYYY-MM-DD), and each problem.
struct ListOutput {
  std::function<void(std::string_view record, const BoardDetails& details)> record;
  std::function<void(const ListProblem& problem)> problem;
  std::string listed;
};

// The entries left out: not telnet boards, duplicates, and those with a problem.
std::int64_t SkippedEntries(const InternetList& list);

// What the form is called, for the sysop: "SyncTERM directory" ...
std::string FormName(InternetForm form);

// A directory's first sections, a CSV header or a database's first block stand in
// the first lines of its file: the form is told from these first bytes.
inline constexpr std::size_t kFormBytes = std::size_t{64} * 1024;

// The form of a text and, when it is of none, why not.
struct FormDecision {
  InternetForm form = InternetForm::kUnknown;
  std::string why_none;  // for each form, why the text is not of it
};

// The form whose every rule the text's complete lines in its first kFormBytes
// (CP437 bytes, up to any code 26) keep, tried in this order: a qodem phone book,
// a SyncTERM directory, a CSV with a header, a user database of internet boards.
// The first that fits is taken: a directory of [entry] sections alone, without
// keys before them, fits both the first two and is qodem's.
FormDecision DecideForm(std::string_view text);
InternetForm InternetFormOf(std::string_view text);

// The reader of a form, which tells sink what it finds; none for kUnknown.
std::unique_ptr<BoardReader> ReaderOf(InternetForm form, BoardSink& sink);

// Reads the text (CP437 bytes, up to any code 26) line by line as its form, told
// from its first kFormBytes, and gives output the record and details of each
// board and each problem. A second entry for a main address already taken
// (MainAddress, the host without regard to case) is a duplicate and left out. Once the text is found unusable nothing
// more is given. A failed read ends the reading, with read_failed.
InternetList ConvertInternetList(machine::ByteSource& text, const ListOutput& output);

}  // namespace vinta::lists
