/*
 * Runs one list conversion from the command line and reports it as text and an exit code.
 * RunConvertCommand first refuses an output that is its own input, then takes the phone list or
 * the internet list path by the area column. Either path converts before it prints the count and
 * the catalog lines. A Failure thrown on the way ends in one handler, which makes it a line on
 * problems and exit code 1.
 */
#include "maintenance/convert_command.h"

#include "lists/board_record.h"
#include "machine/control_bytes.h"
#include "maintenance/answer_dates.h"
#include "maintenance/internet_list_file.h"
#include "maintenance/list_companion.h"
#include "maintenance/list_conversion.h"
#include "maintenance/list_converter.h"
#include "maintenance/same_file.h"
#include "maintenance/status_legend.h"
#include "platform/descriptor.h"
#include "platform/file_diagnosis.h"
#include "session/jump.h"
#include "session/text_file.h"

namespace vinta::maintenance {
namespace {

using session::Failure;
using session::Site;

constexpr int kWritten = 0;
constexpr int kNotWritten = 1;

std::string Counted(std::int64_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The boards written, of each kind, so that the sysop sees that none is lost.
std::string KindsText(const lists::InternetList& list) {
  std::string kinds = " (" + std::to_string(list.telnet) + " telnet, " + std::to_string(list.ssh_only) + " SSH only, " +
                      std::to_string(list.rlogin_only) + " RLogin only";
  if (list.cut_addresses > 0)
    kinds += "; " + Counted(list.cut_addresses, "address", "addresses") + " shown cut, whole in the details";
  return kinds + ")";
}

std::string SkippedText(const lists::InternetList& list) {
  const std::int64_t skipped = lists::SkippedEntries(list);
  // With nothing skipped the summary ends after the kinds. Three skipped entries, two without a
  // usable address and one a duplicate, read "; 3 entries skipped (2 without a telnet, SSH or
  // RLogin address, 1 duplicate, 0 with a problem)".
  if (skipped == 0) return "";
  return "; " + Counted(skipped, "entry", "entries") + " skipped (" + std::to_string(list.not_telnet) +
         " without a telnet, SSH or RLogin address, " + std::to_string(list.duplicates) + " duplicate, " +
         std::to_string(list.problems) + " with a problem)";
}

int ConvertInternet(platform::FileSystem& files, const std::string& listed, const ConvertRequest& request,
                    std::ostream& out, std::ostream& problems) {
  const lists::InternetList list =
      ConvertInternetFile(files, request.input, request.output, listed, [&](const lists::ListProblem& problem) {
        // The entry's text is the list's bytes: none of them may act on the sysop's terminal.
        problems << "bbsvinta: " << request.input << ": line " << problem.line << ": "
                 << machine::TerminalText(problem.what) << "\n";
      });
  // An unusable list comes back as text in the result, not as a Failure, so it must be checked
  // before anything is reported as written. The hint about --area-column is added only when the
  // form was not recognised.
  if (!list.unusable.empty()) {
    problems << "bbsvinta: " << request.input << ": " << list.unusable
             << (list.form == lists::InternetForm::kUnknown ? " (a raw phone list needs --area-column)" : "")
             << "; nothing written\n";
    return kNotWritten;
  }
  // The list is already written here, so trouble with the legend is reported but the exit code
  // stays 0.
  if (const std::string trouble = WriteStatusLegend(files, request.output); !trouble.empty())
    problems << "bbsvinta: " << trouble << "\n";
  const std::string name = FileNameOf(request.output);
  out << RecordsWrittenText(list.written) << " to " << request.output << KindsText(list) << SkippedText(list) << "\n"
      << "VINTA.BBS: " << lists::InternetCatalogEntry(name, "Telnet boards from " + FileNameOf(request.input)) << "\n"
      << "VINTA.HED: " << name << "\n"
      << "VINTA.HED: " << lists::BoardTitles() << "\n"
      << "VINTA.HED: -\n";
  return kWritten;
}

int ConvertPhoneList(platform::FileSystem& files, const ConvertRequest& request, std::ostream& out) {
  const std::int64_t records = ConvertListFile(files, request.input, request.area_column, request.output, {});
  const std::string name = FileNameOf(request.output);
  // With area column 12 the catalog line starts "VINTA.BBS: 12,0," and goes on with the output's
  // file name and the title, each in quotes.
  out << RecordsWrittenText(records) << " to " << request.output << "\n"
      << "VINTA.BBS: " << request.area_column << ",0,\"" << name << "\",\"Boards from " << FileNameOf(request.input)
      << "\"\n";
  return kWritten;
}

}  // namespace

int RunConvertCommand(platform::FileSystem& files, platform::Clock& clock, const ConvertRequest& request,
                      std::ostream& out, std::ostream& problems) {
  try {
    // The list is written beside its input and renamed over it: the input would be gone.
    if (SameFile(files, request.input, request.output)) {
      problems << "bbsvinta: " << request.output << " names the input " << request.input
               << " itself; nothing written\n";
      return kNotWritten;
    }
    // Zero stands for no area column given, as the option takes 1-68.
    if (request.area_column != 0) return ConvertPhoneList(files, request, out);
    return ConvertInternet(files, IsoDate(clock.DateText()), request, out, problems);
  } catch (const Failure& failure) {
    // A failure without a notice of its own still names the input, and the reason follows in
    // brackets only when there is one.
    const std::string notice = ConversionNotice(failure);
    problems << "bbsvinta: " << (notice.empty() ? "cannot convert " + request.input : notice)
             << (failure.Reason.empty() ? "" : " (" + failure.Reason + ")") << "; nothing written\n";
    return kNotWritten;
  }
}

}  // namespace vinta::maintenance
