#include "maintenance/internet_list_file.h"

#include "maintenance/list_text.h"
#include "maintenance/work_file.h"
#include "session/jump.h"

namespace vinta::maintenance {

lists::InternetList ConvertInternetFile(platform::FileSystem& files, const std::string& input, const std::string& list,
                                        const std::function<void(const lists::ListProblem&)>& problem) {
  ListText text(files, input);
  ListWriter writer(files, list);
  lists::InternetList converted =
      lists::ConvertInternetList(text.bytes(), {[&](std::string_view record) { writer.Add(record); }, problem});
  if (converted.read_failed)
    throw session::Failure{session::error::kPathFileAccess, session::Site::kReadRawList, input};
  if (converted.unusable.empty()) writer.Complete();
  return converted;
}

}  // namespace vinta::maintenance
