/*
 * Creates the legend file beside a converted list and reports the outcome as text for the sysop,
 * without throwing a failure of its own.
 */
#include "maintenance/status_legend.h"

#include "lists/board_record.h"
#include "maintenance/list_companion.h"
#include "platform/descriptor.h"
#include "platform/file_diagnosis.h"
#include "session/text_file.h"

namespace vinta::maintenance {

std::string WriteStatusLegend(platform::FileSystem& files, const std::string& list) {
  const std::string name = CompanionPath(list, ".SYM");
  const platform::OpenResult opened = files.Open(name, platform::Access::kCreateNew, platform::Share::kDenyAll);
  // This test comes before the general one because an existing file also fails to open, yet it is
  // to be reported as kept. kCreateNew makes the check and the creation one step.
  if (opened.dos_error == platform::dos::kFileExists)
    return name + " kept as it was (the status column's legend is not added to it)";
  platform::Descriptor legend(opened.descriptor);
  if (!opened.ok())
    return "cannot write " + platform::DescribeFile(files, name, session::ReasonText(opened.system_error));
  const platform::WriteResult written = files.Write(legend.get(), lists::StatusLegend());
  if (!written.ok() || !legend.Close())
    return "cannot write " + platform::DescribeFile(files, name, session::ReasonText(written.system_error));
  return "";
}

}  // namespace vinta::maintenance
