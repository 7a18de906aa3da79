#include "maintenance/probe_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "lists/board_details.h"
#include "lists/board_record.h"
#include "lists/internet_board.h"
#include "lists/telnet_address.h"
#include "maintenance/answer_dates.h"
#include "maintenance/command_trouble.h"
#include "maintenance/list_companion.h"
#include "maintenance/list_converter.h"
#include "maintenance/list_lock.h"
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

// A record as the probe found it: where it stands, its address column, the
// address tried (the column's, or the details' whole one that the column shows
// cut), its verdict and what the probe made of it (nothing for a record without
// a usable address).
struct ProbedRecord {
  std::size_t number = 0;
  std::string address;
  std::string tried;
  char mark = lists::kNotTriedMark;
  std::optional<platform::ProbeOutcome> outcome;
};

// The list's details, when they are whole: one entry for each record.
struct ProbedDetails {
  std::string name;
  std::vector<lists::BoardDetails> boards;
  std::string trouble;  // why details that are there are not kept up
};

// The list as the probe read it, its records, and the targets among them: those
// with a usable address.
struct ProbePlan {
  std::string list;
  std::vector<ProbedRecord> records;
  std::vector<platform::ProbeTarget> targets;
  std::vector<std::size_t> target_records;  // where each target's record is in records
  ProbedDetails details;
};

int LockRetries(double seconds) {
  return static_cast<int>(std::ceil(seconds / platform::FileSystem::kRetryDelayUnitSeconds));
}

// The longest wait for the doors' locks without a look at the signals.
constexpr double kLockWaitSliceSeconds = 0.5;

// Opens a file, waiting up to the lock wait for its lock, in slices, so that a
// signal that asks the probe to end is seen within one.
platform::OpenResult OpenWaiting(platform::FileSystem& files, const ProbeRequest& request,
                                 const std::function<platform::OpenResult()>& open) {
  const int slice = LockRetries(kLockWaitSliceSeconds);
  platform::OpenResult opened;
  for (int left = LockRetries(request.lock_wait_seconds);; left -= slice) {
    files.SetShareRetry(std::min(left, slice), 1);
    opened = open();
    if (opened.dos_error != platform::dos::kSharingViolation || left <= slice) break;
    platform::StopOnEndingSignal();
  }
  return opened;
}

// The list as it is now. Denying writes shares it with the doors that read it, and
// waits only for a program that writes into it in place.
std::string ReadList(platform::FileSystem& files, const ProbeRequest& request) {
  const std::string& list = request.list;
  const platform::OpenResult opened = OpenWaiting(
      files, request, [&] { return files.Open(list, platform::Access::kRead, platform::Share::kDenyWrite); });
  if (!opened.ok()) throw CommandTrouble{Trouble(files, "cannot read", list, opened.system_error)};
  platform::Descriptor input(opened.descriptor);
  return ReadOpen(files, input.get(), list);
}

// The dates of earlier answers; none before the first answer.
std::string ReadAnswerDates(platform::FileSystem& files, const std::string& name) {
  return ReadIfThere(files, name).value_or("");
}

// The target of an address field that holds "host:port" as the conversion writes
// it, the host of an IPv6 address out of its brackets. Nothing for any other
// field: a name without its port, or a phone list's columns, is never looked up.
std::optional<platform::ProbeTarget> TargetOf(std::string_view address) {
  const std::optional<lists::InternetBoard> board = lists::HostPortOf(address);
  if (!board) return std::nullopt;
  return platform::ProbeTarget{std::string(lists::UnbracketedHost(board->host)), board->port};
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
    read.damage = lists::DetailsCountDamage(read.boards.size(), static_cast<std::int64_t>(records));
    read.boards.clear();
  }
  if (!read.damage.empty()) details.trouble = details.name + ": " + read.damage + "; the details are not updated";
  details.boards = std::move(read.boards);
  return details;
}

ProbePlan PlanOf(platform::FileSystem& files, const std::string& name, std::string list) {
  ProbePlan plan;
  plan.list = std::move(list);
  const std::string_view bytes = plan.list;
  plan.details = ReadDetailsOf(files, name, bytes.size() / kRecordBytes);
  for (std::size_t number = 0; (number + 1) * kRecordBytes <= bytes.size(); ++number) {
    ProbedRecord record;
    record.number = number;
    record.address = lists::RecordAddress(bytes.substr(number * kRecordBytes, kRecordBytes));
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

// The marks written, by what the probe made of their records, and the records
// left as they were since another program had changed them.
struct Tally {
  int answered = 0;
  int silent = 0;
  int unresolved = 0;
  int out_of_reach = 0;
  int no_address = 0;
  int changed = 0;
};

// A board out of the probe's reach was not tried: it keeps no verdict, since it is
// no board that did not answer.
char MarkOf(platform::ProbeOutcome outcome) {
  if (outcome == platform::ProbeOutcome::kAnswered) return lists::kAnsweredMark;
  if (outcome == platform::ProbeOutcome::kOutOfReach) return lists::kNotTriedMark;
  return lists::kSilentMark;
}

void MarkVerdicts(ProbePlan& plan, const std::vector<platform::ProbeOutcome>& outcomes) {
  for (std::size_t at = 0; at < outcomes.size(); ++at) {
    ProbedRecord& record = plan.records[plan.target_records[at]];
    record.mark = MarkOf(outcomes[at]);
    record.outcome = outcomes[at];
  }
}

void Count(const ProbedRecord& record, Tally& tally) {
  if (!record.outcome) {
    ++tally.no_address;
    return;
  }
  switch (*record.outcome) {
    case platform::ProbeOutcome::kAnswered: ++tally.answered; break;
    case platform::ProbeOutcome::kSilent: ++tally.silent; break;
    case platform::ProbeOutcome::kUnresolved: ++tally.unresolved; break;
    case platform::ProbeOutcome::kOutOfReach: ++tally.out_of_reach; break;
  }
}

// Whether a record holds the bytes it held when it was probed, but for the status
// byte, which an earlier writer of marks may have set meanwhile.
bool UnchangedButStatus(std::string_view now, std::string_view probed) {
  constexpr std::size_t kStatus = lists::kStatusColumn - 1;
  return now.substr(0, kStatus) == probed.substr(0, kStatus) && now.substr(kStatus + 1) == probed.substr(kStatus + 1);
}

// A try of the probe in the board's details: a board out of reach was not tried.
// Its silence begins at the first try it does not answer, and lasts over the
// next ones until it answers.
void CountTry(char mark, const std::string& date, lists::BoardDetails& board) {
  if (mark == lists::kNotTriedMark) return;
  ++board.tries;
  if (mark != lists::kAnsweredMark) {
    if (board.silent_since.empty()) board.silent_since = date;
    return;
  }
  ++board.answers;
  board.answered = date;
  board.silent_since.clear();
}

// Sets the marks in the list's bytes as they are now, and the tries, answers and
// silences in its details as they are now (none when they are not whole), and
// counts the marks; the addresses of the boards that answered. A record that
// another program has changed since it was probed (or taken away) keeps its bytes
// and its details.
std::vector<std::string> PutMarks(const ProbePlan& plan, std::string& bytes, std::vector<lists::BoardDetails>& details,
                                  const std::string& date, Tally& tally) {
  std::vector<std::string> answered;
  for (const ProbedRecord& record : plan.records) {
    const std::size_t offset = record.number * kRecordBytes;
    if (offset + kRecordBytes > bytes.size() ||
        !UnchangedButStatus(std::string_view(bytes).substr(offset, kRecordBytes),
                            std::string_view(plan.list).substr(offset, kRecordBytes))) {
      ++tally.changed;
      continue;
    }
    bytes[offset + lists::kStatusColumn - 1] = record.mark;
    Count(record, tally);
    if (record.mark == lists::kAnsweredMark) answered.push_back(record.tried);
    if (!details.empty()) CountTry(record.mark, date, details[record.number]);
  }
  return answered;
}

// Writes a file whole through a work file that then takes its name, so that a
// door that has the old file open goes on reading it, whole and unchanged.
void WriteThroughWorkFile(platform::FileSystem& files, const std::string& name, const std::string& bytes,
                          const std::string& if_not_written) {
  try {
    WriteWholeList(files, name, bytes);
  } catch (const session::Failure& failure) {
    throw CommandTrouble{"cannot write " + platform::DescribeFile(files, name, failure.Reason) + if_not_written};
  }
}

// The details with the tries and answers of this probe, when they are whole.
void WriteDetails(platform::FileSystem& files, const ProbedDetails& details) {
  if (details.boards.empty()) return;
  std::string text = lists::DetailsHeader();
  for (const lists::BoardDetails& board : details.boards) text += lists::DetailsLine(board);
  WriteThroughWorkFile(files, details.name, text,
                       "; the list's marks and the dates of the answers are written, the details are not");
}

// Takes the list's lock, which another probe or a conversion holds only while it
// puts its own new list in place; the doors that read the list never hold it.
platform::Descriptor LockListWaiting(platform::FileSystem& files, const ProbeRequest& request) {
  const platform::OpenResult locked = OpenWaiting(files, request, [&] { return LockList(files, request.list); });
  const std::string lock_name = CompanionPath(request.list, kListLockExtension);
  if (locked.dos_error == platform::dos::kSharingViolation) {
    throw CommandTrouble{request.list + ": still being written by another program after waiting " +
                         std::to_string(request.lock_wait_seconds) + " s for its lock " + FileNameOf(lock_name) +
                         "; nothing written"};
  }
  if (!locked.ok()) throw CommandTrouble{Trouble(files, "cannot write", lock_name, locked.system_error)};
  return platform::Descriptor(locked.descriptor);
}

// Writes the marks into the list as it is now and the dates beside it, each as a
// new file in the place of the old one, under the list's lock; the counts of the
// marks written.
Tally WriteVerdicts(platform::FileSystem& files, const ProbeRequest& request, const ProbePlan& plan,
                    const std::string& date) {
  const platform::Descriptor held_lock = LockListWaiting(files, request);
  // The last moment a signal stops the probe: once writing begins, it finishes,
  // in milliseconds, so that nothing is left half done.
  platform::StopOnEndingSignal();
  std::string bytes = ReadList(files, request);
  const std::string dates_name = CompanionPath(request.list, kAnswerDatesExtension);
  const std::string old_dates = ReadAnswerDates(files, dates_name);
  // The details as they are now, as the list is: a conversion meanwhile wrote both.
  ProbedDetails details = ReadDetailsOf(files, request.list, bytes.size() / kRecordBytes);
  Tally tally;
  const std::vector<std::string> answered = PutMarks(plan, bytes, details.boards, date, tally);
  WriteThroughWorkFile(files, request.list, bytes, "");
  WriteThroughWorkFile(files, dates_name, UpdatedAnswerDates(old_dates, answered, date),
                       "; the list's marks are written, the dates of the answers are not");
  WriteDetails(files, details);
  return tally;
}

std::string Summary(const Tally& tally, double seconds) {
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", seconds);
  const int probed = tally.answered + tally.silent + tally.unresolved;
  std::string summary = std::to_string(probed) + " probed in " + time + " s: " + std::to_string(tally.answered) +
                        " answered, " + std::to_string(tally.silent) + " silent, " + std::to_string(tally.unresolved) +
                        " unresolved";
  if (tally.no_address > 0) summary += "; " + std::to_string(tally.no_address) + " not tried (no host:port)";
  if (tally.out_of_reach > 0)
    summary += "; " + std::to_string(tally.out_of_reach) + " not tried (not the public internet's)";
  if (tally.changed > 0)
    summary += "; " + std::to_string(tally.changed) + " changed meanwhile by another program, left as they were";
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
    MarkVerdicts(plan, platform::ProbeAll(plan.targets, settings, lookup));
    const double seconds = platform::SecondsBetween(start, clock.SecondsSinceMidnight());
    const Tally tally = WriteVerdicts(files, request, plan, IsoDate(clock.DateText()));
    out << Summary(tally, seconds);
    return kWritten;
  } catch (const platform::ProbeStopped& stop) {
    problems << "bbsvinta: " << request.list << ": stopped by " << platform::SignalName(stop.signal_number)
             << "; nothing written\n";
    return kStoppedBySignal + stop.signal_number;
  } catch (const CommandTrouble& trouble) {
    problems << "bbsvinta: " << trouble.why << "\n";
  } catch (const std::system_error& failure) {
    problems << "bbsvinta: cannot probe " << request.list << " (" << failure.what() << "); nothing written\n";
  }
  return kNotWritten;
}

}  // namespace vinta::maintenance
