#include "maintenance/probe_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "lists/board_details.h"
#include "lists/board_record.h"
#include "lists/internet_board.h"
#include "maintenance/answer_dates.h"
#include "maintenance/list_companion.h"
#include "maintenance/list_converter.h"
#include "maintenance/work_file.h"
#include "platform/descriptor.h"
#include "platform/file_diagnosis.h"
#include "platform/signals.h"
#include "platform/tcp_probe.h"
#include "session/jump.h"
#include "session/text_file.h"

namespace vinta::maintenance {
namespace {

constexpr int kWritten = 0;
constexpr int kNotWritten = 1;
// Added to the number of the signal that stopped the probe, as a shell reports a
// program that a signal ended.
constexpr int kStoppedBySignal = 128;

// Why the probe stops, in the words of its line on standard error.
struct ProbeTrouble {
  std::string why;
};

// A record as the probe found it: where it stands, its address column, the
// address tried (the column's, or the details' whole one that the column shows
// cut), its verdict.
struct ProbedRecord {
  std::size_t number = 0;
  std::string address;
  std::string tried;
  char mark = lists::kNotTriedMark;
};

// The list's details, when they are whole: one entry for each record.
struct ProbedDetails {
  std::string name;
  std::vector<lists::BoardDetails> boards;
  std::string trouble;  // why details that are there are not kept up
};

// The records of the list, and the targets among them: those with a usable address.
struct ProbePlan {
  std::vector<ProbedRecord> records;
  std::vector<platform::ProbeTarget> targets;
  std::vector<std::size_t> target_records;  // where each target's record is in records
  ProbedDetails details;
};

std::string Trouble(const platform::FileSystem& files, const std::string& what, const std::string& name,
                    const std::error_code& system_error = {}) {
  return what + " " + platform::DescribeFile(files, name, session::ReasonText(system_error));
}

std::string ReadOpen(const platform::FileSystem& files, int descriptor, const std::string& name) {
  const std::int64_t size = files.Size(descriptor);
  if (size < 0) throw ProbeTrouble{Trouble(files, "cannot read", name)};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const platform::ReadResult read = files.Read(descriptor, bytes.data(), bytes.size());
  if (read.dos_error != 0) throw ProbeTrouble{Trouble(files, "cannot read", name, read.system_error)};
  bytes.resize(read.bytes);
  return bytes;
}

int LockRetries(double seconds) {
  return static_cast<int>(std::ceil(seconds / platform::FileSystem::kRetryDelayUnitSeconds));
}

// The longest wait for the doors' locks without a look at the signals.
constexpr double kLockWaitSliceSeconds = 0.5;

// Opens the list, waiting up to the lock wait for the doors to let go of it, in
// slices, so that a signal that asks the probe to end is seen within one.
platform::OpenResult OpenList(platform::FileSystem& files, const ProbeRequest& request, platform::Access access,
                              platform::Share share) {
  const int slice = LockRetries(kLockWaitSliceSeconds);
  platform::OpenResult opened;
  for (int left = LockRetries(request.lock_wait_seconds);; left -= slice) {
    files.SetShareRetry(std::min(left, slice), 1);
    opened = files.Open(request.list, access, share);
    if (opened.dos_error != platform::dos::kSharingViolation || left <= slice) break;
    platform::StopOnEndingSignal();
  }
  // The dates file and its work file wait for their locks as long as the list may.
  files.SetShareRetry(LockRetries(request.lock_wait_seconds), 1);
  return opened;
}

std::string ReadList(platform::FileSystem& files, const ProbeRequest& request) {
  const std::string& list = request.list;
  const platform::OpenResult opened = OpenList(files, request, platform::Access::kRead, platform::Share::kDenyWrite);
  if (!opened.ok()) throw ProbeTrouble{Trouble(files, "cannot read", list, opened.system_error)};
  platform::Descriptor input(opened.descriptor);
  return ReadOpen(files, input.get(), list);
}

// A companion's text; none when it is not there.
std::optional<std::string> ReadIfThere(platform::FileSystem& files, const std::string& name) {
  const platform::OpenResult opened = files.Open(name, platform::Access::kRead, platform::Share::kDenyNone);
  if (opened.dos_error == platform::dos::kFileNotFound) return std::nullopt;
  if (!opened.ok()) throw ProbeTrouble{Trouble(files, "cannot read", name, opened.system_error)};
  platform::Descriptor input(opened.descriptor);
  return ReadOpen(files, input.get(), name);
}

// The dates of earlier answers; none before the first answer.
std::string ReadAnswerDates(platform::FileSystem& files, const std::string& name) {
  return ReadIfThere(files, name).value_or("");
}

// The target of an address field that holds "host:port" as the conversion writes
// it, the host of an IPv6 address out of its brackets. Nothing for any other
// field: a name without its port, or a phone list's columns, is never looked up.
std::optional<platform::ProbeTarget> TargetOf(std::string_view address) {
  lists::InternetBoard board;
  if (!lists::TakeAddress(address, "", board).empty() || lists::AddressText(board) != address) return std::nullopt;
  std::string host = board.host;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return platform::ProbeTarget{host, board.port};
}

// The details beside the list, when there are any: none for a list converted
// before they were kept, and none kept up when they are damaged or are not of
// the list's records.
ProbedDetails ReadDetailsOf(platform::FileSystem& files, const std::string& list, std::size_t records) {
  ProbedDetails details;
  details.name = CompanionPath(list, std::string(lists::kDetailsExtension));
  const std::optional<std::string> text = ReadIfThere(files, details.name);
  if (!text) return details;
  lists::DetailsText read = lists::ReadDetails(*text);
  if (read.damage.empty() && read.boards.size() != records) {
    read.damage = "holds " + std::to_string(read.boards.size()) + " boards for the list's " + std::to_string(records);
    read.boards.clear();
  }
  if (!read.damage.empty()) details.trouble = details.name + ": " + read.damage + "; the details are not updated";
  details.boards = std::move(read.boards);
  return details;
}

ProbePlan PlanOf(platform::FileSystem& files, const std::string& name, std::string_view list) {
  ProbePlan plan;
  plan.details = ReadDetailsOf(files, name, list.size() / kRecordBytes);
  for (std::size_t number = 0; (number + 1) * kRecordBytes <= list.size(); ++number) {
    ProbedRecord record{number, std::string(lists::RecordAddress(list.substr(number * kRecordBytes, kRecordBytes))), "",
                        lists::kNotTriedMark};
    // An address too long for the record is tried at its whole text in the details.
    const std::string& whole = plan.details.boards.empty() ? record.address : plan.details.boards[number].telnet;
    std::optional<platform::ProbeTarget> target = TargetOf(record.address);
    record.tried = target ? record.address : whole;
    if (!target) target = TargetOf(record.tried);
    if (target) {
      plan.targets.push_back(*target);
      plan.target_records.push_back(plan.records.size());
    } else {
      record.tried.clear();
    }
    plan.records.push_back(std::move(record));
  }
  return plan;
}

struct Tally {
  int answered = 0;
  int silent = 0;
  int unresolved = 0;
  int out_of_reach = 0;
};

// A board out of the probe's reach was not tried: it keeps no verdict, since it is
// no board that did not answer.
char MarkOf(platform::ProbeOutcome outcome) {
  if (outcome == platform::ProbeOutcome::kAnswered) return lists::kAnsweredMark;
  if (outcome == platform::ProbeOutcome::kOutOfReach) return lists::kNotTriedMark;
  return lists::kSilentMark;
}

Tally MarkVerdicts(ProbePlan& plan, const std::vector<platform::ProbeOutcome>& outcomes) {
  Tally tally;
  for (std::size_t at = 0; at < outcomes.size(); ++at) {
    plan.records[plan.target_records[at]].mark = MarkOf(outcomes[at]);
    switch (outcomes[at]) {
      case platform::ProbeOutcome::kAnswered: ++tally.answered; break;
      case platform::ProbeOutcome::kSilent: ++tally.silent; break;
      case platform::ProbeOutcome::kUnresolved: ++tally.unresolved; break;
      case platform::ProbeOutcome::kOutOfReach: ++tally.out_of_reach; break;
    }
  }
  return tally;
}

// Sets the marks in the list's bytes, and the tries and answers in its details;
// the addresses of the boards that answered. A record that another program has
// changed since it was probed keeps its mark and its details.
std::vector<std::string> PutMarks(ProbePlan& plan, std::string& bytes, const std::string& date) {
  std::vector<std::string> answered;
  for (const ProbedRecord& record : plan.records) {
    const std::size_t offset = record.number * kRecordBytes;
    if (offset + kRecordBytes > bytes.size() ||
        lists::RecordAddress(std::string_view(bytes).substr(offset, kRecordBytes)) != record.address)
      continue;
    bytes[offset + lists::kStatusColumn - 1] = record.mark;
    if (record.mark == lists::kAnsweredMark) answered.push_back(record.tried);
    if (plan.details.boards.empty() || record.mark == lists::kNotTriedMark) continue;
    lists::BoardDetails& details = plan.details.boards[record.number];
    ++details.tries;
    if (record.mark != lists::kAnsweredMark) continue;
    ++details.answers;
    details.answered = date;
  }
  return answered;
}

void WriteDetails(platform::FileSystem& files, const ProbedDetails& details) {
  if (details.boards.empty()) return;
  std::string text = lists::DetailsHeader();
  for (const lists::BoardDetails& board : details.boards) text += lists::DetailsLine(board);
  try {
    WriteWholeList(files, details.name, text);
  } catch (const session::Failure& failure) {
    throw ProbeTrouble{"cannot write " + platform::DescribeFile(files, details.name, failure.Reason) +
                       "; the list's marks and the dates of the answers are written, the details are not"};
  }
}

void WriteAnswerDates(platform::FileSystem& files, const std::string& name, const std::string& text) {
  try {
    WriteWholeList(files, name, text);
  } catch (const session::Failure& failure) {
    throw ProbeTrouble{"cannot write " + platform::DescribeFile(files, name, failure.Reason) +
                       "; the list's marks are written, the dates of the answers are not"};
  }
}

// Writes the marks into the list and the dates beside it, while the lock keeps
// every door out of the list.
void WriteVerdicts(platform::FileSystem& files, const ProbeRequest& request, ProbePlan& plan, const std::string& date) {
  const platform::OpenResult opened = OpenList(files, request, platform::Access::kReadWrite, platform::Share::kDenyAll);
  if (opened.dos_error == platform::dos::kSharingViolation) {
    throw ProbeTrouble{request.list + ": still in use after waiting " + std::to_string(request.lock_wait_seconds) +
                       " s for the doors reading it to let go; nothing written"};
  }
  if (!opened.ok()) throw ProbeTrouble{Trouble(files, "cannot write", request.list, opened.system_error)};
  platform::Descriptor held(opened.descriptor);
  // The last moment a signal stops the probe: once writing begins, it finishes,
  // in milliseconds, so that nothing is left half done.
  platform::StopOnEndingSignal();
  std::string bytes = ReadOpen(files, held.get(), request.list);
  const std::string dates_name = CompanionPath(request.list, kAnswerDatesExtension);
  const std::string old_dates = ReadAnswerDates(files, dates_name);
  const std::vector<std::string> answered = PutMarks(plan, bytes, date);
  // The same bytes again but for the marks: a write cut short leaves every record whole.
  if (files.Rewind(held.get()) != 0) throw ProbeTrouble{Trouble(files, "cannot write", request.list)};
  const platform::WriteResult written = files.Write(held.get(), bytes);
  if (!written.ok()) throw ProbeTrouble{Trouble(files, "cannot write", request.list, written.system_error)};
  WriteAnswerDates(files, dates_name, UpdatedAnswerDates(old_dates, answered, date));
  WriteDetails(files, plan.details);
  if (!held.Close()) throw ProbeTrouble{Trouble(files, "cannot write", request.list)};
}

std::string Summary(const ProbePlan& plan, const Tally& tally, double seconds) {
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", seconds);
  const std::size_t probed = plan.targets.size() - static_cast<std::size_t>(tally.out_of_reach);
  std::string summary = std::to_string(probed) + " probed in " + time + " s: " + std::to_string(tally.answered) +
                        " answered, " + std::to_string(tally.silent) + " silent, " + std::to_string(tally.unresolved) +
                        " unresolved";
  const std::size_t not_tried = plan.records.size() - plan.targets.size();
  if (not_tried > 0) summary += "; " + std::to_string(not_tried) + " not tried (no host:port)";
  if (tally.out_of_reach > 0)
    summary += "; " + std::to_string(tally.out_of_reach) + " not tried (not the public internet's)";
  return summary + "\n";
}

}  // namespace

int RunProbeCommand(platform::FileSystem& files, platform::Clock& clock, const ProbeRequest& request, std::ostream& out,
                    std::ostream& problems, const platform::HostLookup& lookup) {
  try {
    ProbePlan plan = PlanOf(files, request.list, ReadList(files, request));
    if (!plan.details.trouble.empty()) problems << "bbsvinta: " << plan.details.trouble << "\n";
    const double start = clock.SecondsSinceMidnight();
    platform::ProbeSettings settings;
    settings.timeout_seconds = request.timeout_seconds;
    settings.reach = request.reach;
    const Tally tally = MarkVerdicts(plan, platform::ProbeAll(plan.targets, settings, lookup));
    const double seconds = platform::SecondsBetween(start, clock.SecondsSinceMidnight());
    WriteVerdicts(files, request, plan, IsoDate(clock.DateText()));
    out << Summary(plan, tally, seconds);
    return kWritten;
  } catch (const platform::ProbeStopped& stop) {
    problems << "bbsvinta: " << request.list << ": stopped by " << platform::SignalName(stop.signal_number)
             << "; nothing written\n";
    return kStoppedBySignal + stop.signal_number;
  } catch (const ProbeTrouble& trouble) {
    problems << "bbsvinta: " << trouble.why << "\n";
  } catch (const std::system_error& failure) {
    problems << "bbsvinta: cannot probe " << request.list << " (" << failure.what() << "); nothing written\n";
  }
  return kNotWritten;
}

}  // namespace vinta::maintenance
