#include "maintenance/internet_list_file.h"

#include "maintenance/list_companion.h"
#include "maintenance/list_text.h"
#include "maintenance/work_file.h"
#include "session/jump.h"

namespace vinta::maintenance {

lists::InternetList ConvertInternetFile(platform::FileSystem& files, const std::string& input, const std::string& list,
                                        const std::string& listed,
                                        const std::function<void(const lists::ListProblem&)>& problem) {
  ListText text(files, input);
  ListWriter writer(files, list);
  ListWriter details(files, CompanionPath(list, std::string(lists::kDetailsExtension)));
  details.Add(lists::DetailsHeader());
  const auto record = [&](std::string_view bytes, const lists::BoardDetails& board) {
    writer.Add(bytes);
    details.Add(lists::DetailsLine(board));
  };
  lists::InternetList converted = lists::ConvertInternetList(text.bytes(), {record, problem, listed});
  if (converted.read_failed)
    throw session::Failure{session::error::kPathFileAccess, session::Site::kReadRawList, input};
  if (converted.unusable.empty()) {
    // The details first: a list in place always has details of its own records.
    details.Complete();
    writer.Complete();
  }
  return converted;
}

}  // namespace vinta::maintenance
