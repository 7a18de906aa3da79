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

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/internet_board.h"

namespace vinta::lists {

// A board's details in strings of their own (BoardDetails), or as views
// (DetailsView) into the text they were read from, which the export reads a
// block at a time.
template <typename Text>
struct BasicBoardDetails {
  Text name;
  Text telnet;  // "host:port" of each service, empty when the board gives none
  Text ssh;
  Text rlogin;
  Text web;
  Text location;
  Text software;
  Text sysop;
  Text comment;
  Text listed;               // YYYY-MM-DD: the day the board came into the list
  std::int64_t tries = 0;    // the probes that tried it
  std::int64_t answers = 0;  // the probes it answered
  Text answered;             // YYYY-MM-DD of its last answer, empty when it never answered
  // YYYY-MM-DD of the first try it did not answer since its last answer (or
  // since it was listed): when its silence began; empty while it answers.
  Text silent_since;
};
using BoardDetails = BasicBoardDetails<std::string>;
using DetailsView = BasicBoardDetails<std::string_view>;

// The same details with texts of another kind: a view of owned ones, or owned
// copies of viewed ones.
template <typename To, typename From>
BasicBoardDetails<To> WithTexts(const BasicBoardDetails<From>& from) {
  return {To(from.name),     To(from.telnet),   To(from.ssh),      To(from.rlogin),      To(from.web),
          To(from.location), To(from.software), To(from.sysop),    To(from.comment),     To(from.listed),
          from.tries,        from.answers,      To(from.answered), To(from.silent_since)};
}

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

// The fields of a line in a details file (tries and answers among them).
inline constexpr std::size_t kDetailsFields = 14;
// Where the fields of a line that holds escapes are kept with the escapes undone.
using UnescapedFields = std::array<std::string, kDetailsFields>;

// Reads the entry of a line (without its end) into entry, as views into the line
// or, where a field holds an escape, into unescaped; why the line is damaged, or
// empty.
std::string ReadDetailsEntry(std::string_view line, DetailsView& entry, UnescapedFields& unescaped);
// Why the first line is not the format's header; empty when it is.
std::string DetailsHeaderDamage(std::string_view first_line);
// The damage of the line of that number (from 1): "line 12 has 3 fields, not 13".
std::string DetailsLineDamage(std::int64_t number, const std::string& why);
// The damage of details that are not of the list's records.
std::string DetailsCountDamage(std::size_t boards, std::int64_t records);

// Every text of the details a caller may search for, the fields apart from each
// other, so that no search finds a text that runs from one field into the next.
std::string SearchedText(const BoardDetails& details);

}  // namespace vinta::lists
