/*
 * Tells an internet list's form from its start, hands the text to the reader of that form and
 * joins the boards it returns into one string of records. Both steps see the text only up to its
 * end mark. Duplicates are found here, across the reader's boards, by a key made of host and port.
 */
#include "maintenance/internet_list.h"

#include <unordered_set>

#include "machine/ascii_case.h"
#include "machine/text_reader.h"
#include "maintenance/board_csv.h"
#include "maintenance/board_record.h"
#include "maintenance/internet_database.h"
#include "maintenance/syncterm_directory.h"

namespace vinta::maintenance {
namespace {

std::string_view BeforeEndMark(std::string_view text) {
  return text.substr(0, text.find(static_cast<char>(machine::kDosEndOfFile)));
}

// Lower case makes "BBS.Example.com" and "bbs.example.com" with the same port one key; the board
// keeps its own spelling for the record.
std::string BoardKey(const InternetBoard& board) {
  std::string key = AddressText(board);
  for (char& byte : key) byte = static_cast<char>(machine::LowerAscii(static_cast<unsigned char>(byte)));
  return key;
}

BoardReading ReadForm(InternetForm form, std::string_view text) {
  if (form == InternetForm::kSyncterm) return ReadSynctermDirectory(text);
  if (form == InternetForm::kCsv) return ReadBoardCsv(text);
  if (form == InternetForm::kUserDatabase) return ReadInternetDatabase(text);
  BoardReading reading;
  reading.unusable =
      "neither a SyncTERM dialing directory nor a CSV list with a header line nor a user database of internet boards";
  return reading;
}

}  // namespace

std::int64_t SkippedEntries(const InternetList& list) {
  return list.not_telnet + list.duplicates + static_cast<std::int64_t>(list.problems.size());
}

std::string FormName(InternetForm form) {
  switch (form) {
    case InternetForm::kSyncterm: return "SyncTERM directory";
    case InternetForm::kCsv: return "CSV export";
    case InternetForm::kUserDatabase: return "user database";
    case InternetForm::kUnknown: break;
  }
  return "raw list";
}

InternetForm InternetFormOf(std::string_view text) {
  // The end mark is cut off first, so bytes behind it cannot decide the form even when they lie
  // within the first kFormBytes.
  text = BeforeEndMark(text).substr(0, kFormBytes);
  if (LooksLikeSynctermDirectory(text)) return InternetForm::kSyncterm;
  if (LooksLikeBoardCsv(text)) return InternetForm::kCsv;
  if (LooksLikeInternetDatabase(text)) return InternetForm::kUserDatabase;
  return InternetForm::kUnknown;
}

InternetList ConvertInternetList(std::string_view text) {
  InternetList list;
  list.form = InternetFormOf(text);
  BoardReading reading = ReadForm(list.form, BeforeEndMark(text));
  list.unusable = std::move(reading.unusable);
  // Only the form and the reason are filled in then; the counts stay 0 and the records empty.
  if (!list.unusable.empty()) return list;
  list.not_telnet = reading.not_telnet;
  list.problems = std::move(reading.problems);
  std::unordered_set<std::string> taken;
  for (const InternetBoard& board : reading.boards) {
    // insert reports false for a key already present, so the first entry of an address is kept and
    // later ones are only counted.
    if (!taken.insert(BoardKey(board)).second) {
      ++list.duplicates;
      continue;
    }
    list.records += BoardRecord(board);
    ++list.written;
  }
  return list;
}

}  // namespace vinta::maintenance
