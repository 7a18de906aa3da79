// The whole details of an internet list's boards, which the list's 79-byte
// records cut to their columns: kept beside the list in its details companion,
// one line for each record, in the records' order, after a first line that names
// the format and its fields:
//
//   #BBSVINTA-DETAILS 1<TAB>name<TAB>telnet<TAB>ssh ... answered<TAB>silent_since
//   Echo Board<TAB>bbs.example.com:2323<TAB><TAB> ... 2027-01-02<TAB>
//
// Fields are separated by a tab; a backslash, tab, CR or LF in a field is written
// \\, \t, \r or \n. Lines end in LF. A later format may add fields after the last:
// a reader passes over fields it does not know, and reads a line of an earlier
// one, which ends at answered, with no silence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/internet_board.h"

namespace vinta::lists {

struct BoardDetails {
  std::string name;
  std::string telnet;  // "host:port" of each service, empty when the board gives none
  std::string ssh;
  std::string rlogin;
  std::string web;
  std::string location;
  std::string software;
  std::string sysop;
  std::string comment;
  std::string listed;        // YYYY-MM-DD: the day the board came into the list
  std::int64_t tries = 0;    // the probes that tried it
  std::int64_t answers = 0;  // the probes it answered
  std::string answered;      // YYYY-MM-DD of its last answer, empty when it never answered
  // YYYY-MM-DD of the first try it did not answer since its last answer (or
  // since it was listed): when its silence began; empty while it answers.
  std::string silent_since;
};

inline constexpr std::string_view kDetailsExtension = ".BBD";

// The board's details as a conversion on the day listed finds them.
BoardDetails DetailsOf(const InternetBoard& board, std::string listed);

// The first line of a details file, with its LF.
std::string DetailsHeader();
// The entry of a board, with its LF.
std::string DetailsLine(const BoardDetails& details);

// A details file read whole: its entries, or, when it is damaged (no header of
// the format, a line of fewer fields than the first format's or a count that is
// no number), why, with the line where it is.
struct DetailsText {
  std::vector<BoardDetails> boards;
  std::string damage;
};
DetailsText ReadDetails(std::string_view text);

// Reads the entry of a line (without its end) into entry, whose strings keep
// their room from one line to the next; why the line is damaged, or empty.
std::string ReadDetailsEntry(std::string_view line, BoardDetails& entry);
// Why the first line is not the format's header; empty when it is.
std::string DetailsHeaderDamage(std::string_view first_line);
// The damage of the line of that number (from 1): "line 12 has 3 fields, not 13".
std::string DetailsLineDamage(std::int64_t number, const std::string& why);
// The damage of details that are not of the list's records.
std::string DetailsCountDamage(std::size_t boards, std::size_t records);

// Every text of the details a caller may search for, the fields apart from each
// other, so that no search finds a text that runs from one field into the next.
std::string SearchedText(const BoardDetails& details);

}  // namespace vinta::lists
