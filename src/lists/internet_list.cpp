#include "lists/internet_list.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "lists/board_csv.h"
#include "lists/board_record.h"
#include "lists/internet_database.h"
#include "lists/qodem_phonebook.h"
#include "lists/syncterm_directory.h"
#include "lists/taken_addresses.h"
#include "machine/capped_lines.h"
#include "machine/text_reader.h"

namespace vinta::lists {
namespace {

// Each form: how the sysop is told it, why a text's lines are not of it, and its
// reader; in the order the forms are tried.
struct FormRow {
  InternetForm form;
  const char* name;
  std::string (*why_not)(const std::vector<std::string_view>& lines);
  std::unique_ptr<BoardReader> (*reader)(BoardSink& sink);
};

template <typename Reader>
std::unique_ptr<BoardReader> MakeReader(BoardSink& sink) {
  return std::make_unique<Reader>(sink);
}

constexpr std::array<FormRow, 4> kForms = {{
    {InternetForm::kQodem, "qodem phone book", WhyNotQodemPhonebook, MakeReader<QodemReader>},
    {InternetForm::kSyncterm, "SyncTERM directory", WhyNotSynctermDirectory, MakeReader<SynctermReader>},
    {InternetForm::kCsv, "CSV export", WhyNotBoardCsv, MakeReader<CsvReader>},
    {InternetForm::kUserDatabase, "user database", WhyNotInternetDatabase, MakeReader<DatabaseReader>},
}};

const FormRow* RowOf(InternetForm form) {
  for (const FormRow& row : kForms)
    if (row.form == form) return &row;
  return nullptr;
}

// The lines of the text up to any code 26 and within its first kFormBytes that
// the form is told by: the last one of a text cut at kFormBytes may go on, and
// counts only when it is the first that is not blank (a CSV header of any length).
std::vector<std::string_view> FormLines(std::string_view text) {
  const std::size_t end_mark = text.find(static_cast<char>(machine::kDosEndOfFile));
  const bool cut = end_mark == std::string_view::npos && text.size() >= kFormBytes;
  text = text.substr(0, std::min(end_mark, kFormBytes));
  std::vector<std::string_view> lines = TextLines(text);
  const bool goes_on = cut && !text.ends_with('\n') && !text.ends_with('\r');
  if (goes_on &&
      std::any_of(lines.begin(), lines.end() - 1, [](std::string_view line) { return !Trimmed(line).empty(); }))
    lines.pop_back();
  return lines;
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
    const std::string address = MainAddress(board);
    if (!taken_.Take(address)) {
      ++list.duplicates;
      return;
    }
    output_.record(BoardRecord(board), DetailsOf(board, output_.listed));
    ++list.written;
    ++(!board.host.empty() ? list.telnet : !board.ssh.empty() ? list.ssh_only : list.rlogin_only);
    if (address.size() > kAddressWidth) ++list.cut_addresses;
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
  const FormRow* row = RowOf(form);
  return row == nullptr ? "raw list" : row->name;
}

FormDecision DecideForm(std::string_view text) {
  const std::vector<std::string_view> lines = FormLines(text);
  FormDecision decision;
  for (const FormRow& row : kForms) {
    const std::string why = row.why_not(lines);
    if (why.empty()) return {row.form, ""};
    decision.why_none +=
        (decision.why_none.empty() ? "of no form of list: as a " : "; as a ") + std::string(row.name) + ", " + why;
  }
  return decision;
}

InternetForm InternetFormOf(std::string_view text) { return DecideForm(text).form; }

std::unique_ptr<BoardReader> ReaderOf(InternetForm form, BoardSink& sink) {
  const FormRow* row = RowOf(form);
  return row == nullptr ? nullptr : row->reader(sink);
}

InternetList ConvertInternetList(machine::ByteSource& text, const ListOutput& output) {
  FormStart start(text);
  ListTally tally(output);
  if (start.failed()) {
    tally.list.read_failed = true;
    return tally.list;
  }
  const FormDecision decision = DecideForm(start.start());
  tally.list.form = decision.form;
  const std::unique_ptr<BoardReader> reader = ReaderOf(tally.list.form, tally);
  if (reader == nullptr) {
    tally.list.unusable = decision.why_none;
    return tally.list;
  }
  ReadLines(start, *reader, tally);
  return tally.list;
}

}  // namespace vinta::lists
