// An internet BBS list, told apart by its content, as the records of a searchable
// list: one for each telnet board, each host and port once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/internet_board.h"

namespace vinta::maintenance {

enum class InternetForm { kUnknown, kSyncterm, kCsv, kUserDatabase };

struct InternetList {
  InternetForm form = InternetForm::kUnknown;
  std::string records;  // 79 bytes each, no line ends
  std::int64_t written = 0;
  int not_telnet = 0;
  int duplicates = 0;
  std::vector<ListProblem> problems;  // entries left out, each with its line
  std::string unusable;               // why the file is no list at all; nothing is written then
};

// The entries left out: not telnet boards, duplicates, and those with a problem.
std::int64_t SkippedEntries(const InternetList& list);

// What the form is called, for the sysop: "SyncTERM directory" ...
std::string FormName(InternetForm form);

// A SyncTERM section, a CSV header or a database's first block stands in the
// first lines of its file: the form is told from these first bytes.
inline constexpr std::size_t kFormBytes = std::size_t{64} * 1024;

// The form of a text (CP437 bytes): a SyncTERM directory, a CSV with a header, a
// user database of internet boards, or none of them.
InternetForm InternetFormOf(std::string_view text);

// Reads the text (CP437 bytes, up to any code 26) as its form and lays out its
// boards. A second entry for a host and port already taken (host without regard
// to case) is a duplicate and left out.
InternetList ConvertInternetList(std::string_view text);

}  // namespace vinta::maintenance
