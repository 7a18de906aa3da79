#include "lists/internet_list.h"

#include <algorithm>
#include <cstring>

#include "lists/board_csv.h"
#include "lists/board_record.h"
#include "lists/internet_database.h"
#include "lists/syncterm_directory.h"
#include "lists/taken_addresses.h"
#include "machine/capped_lines.h"
#include "machine/text_reader.h"

namespace vinta::lists {
namespace {

std::string_view BeforeEndMark(std::string_view text) {
  return text.substr(0, text.find(static_cast<char>(machine::kDosEndOfFile)));
}

// The text's first kFormBytes, read once to tell the form by, and then the text
// again from its start: those bytes first, then the rest of the source.
class FormStart : public machine::ByteSource {
 public:
  explicit FormStart(machine::ByteSource& text) : text_(text) {
    start_.resize(kFormBytes);
    std::size_t held = 0;
    while (held < start_.size()) {
      const std::optional<std::size_t> got =
          text_.Read(reinterpret_cast<std::uint8_t*>(start_.data() + held), start_.size() - held);
      if (!got) {
        failed_ = true;
        break;
      }
      if (*got == 0) break;
      held += *got;
    }
    start_.resize(held);
  }
  std::string_view start() const { return start_; }
  bool failed() const { return failed_; }
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override {
    if (given_ == start_.size()) return text_.Read(buffer, count);
    const std::size_t part = std::min(count, start_.size() - given_);
    std::memcpy(buffer, start_.data() + given_, part);
    given_ += part;
    return part;
  }

 private:
  machine::ByteSource& text_;
  std::string start_;
  std::size_t given_ = 0;
  bool failed_ = false;
};

// What the readers find, counted, with each new board's record and each problem
// passed on as it comes.
class ListTally : public BoardSink {
 public:
  explicit ListTally(const ListOutput& output) : output_(output) {}
  void Board(const InternetBoard& board) override {
    if (!taken_.Take(AddressText(board))) {
      ++list.duplicates;
      return;
    }
    output_.record(BoardRecord(board));
    ++list.written;
  }
  void Problem(const ListProblem& problem) override {
    ++list.problems;
    output_.problem(problem);
  }
  void NotTelnet() override { ++list.not_telnet; }
  void Unusable(std::string why) override { list.unusable = std::move(why); }

  InternetList list;

 private:
  const ListOutput& output_;
  TakenAddresses taken_;
};

// Gives the reader every line of the text, until the end, a failed read, or until
// the text is found unusable.
void ReadLines(machine::ByteSource& text, BoardReader& reader, ListTally& tally) {
  machine::CappedLines lines(text, kListLineCap);
  std::string line;
  while (tally.list.unusable.empty()) {
    switch (lines.Next(line)) {
      case machine::LineRead::kLine: reader.Line(line, lines.number()); break;
      case machine::LineRead::kTooLong: reader.LongLine(line, lines.number()); break;
      case machine::LineRead::kFailed: tally.list.read_failed = true; return;
      case machine::LineRead::kEnd: reader.End(); return;
    }
  }
}

}  // namespace

std::int64_t SkippedEntries(const InternetList& list) { return list.not_telnet + list.duplicates + list.problems; }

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
  text = BeforeEndMark(text).substr(0, kFormBytes);
  if (LooksLikeSynctermDirectory(text)) return InternetForm::kSyncterm;
  if (LooksLikeBoardCsv(text)) return InternetForm::kCsv;
  if (LooksLikeInternetDatabase(text)) return InternetForm::kUserDatabase;
  return InternetForm::kUnknown;
}

std::unique_ptr<BoardReader> ReaderOf(InternetForm form, BoardSink& sink) {
  switch (form) {
    case InternetForm::kSyncterm: return std::make_unique<SynctermReader>(sink);
    case InternetForm::kCsv: return std::make_unique<CsvReader>(sink);
    case InternetForm::kUserDatabase: return std::make_unique<DatabaseReader>(sink);
    case InternetForm::kUnknown: break;
  }
  return nullptr;
}

InternetList ConvertInternetList(machine::ByteSource& text, const ListOutput& output) {
  FormStart start(text);
  ListTally tally(output);
  if (start.failed()) {
    tally.list.read_failed = true;
    return tally.list;
  }
  tally.list.form = InternetFormOf(start.start());
  const std::unique_ptr<BoardReader> reader = ReaderOf(tally.list.form, tally);
  if (reader == nullptr) {
    tally.list.unusable =
        "neither a SyncTERM dialing directory nor a CSV list with a header line nor a user database of internet "
        "boards";
    return tally.list;
  }
  ReadLines(start, *reader, tally);
  return tally.list;
}

}  // namespace vinta::lists
