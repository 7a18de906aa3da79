#include "maintenance/internet_list_file.h"

#include "maintenance/list_text.h"
#include "maintenance/work_file.h"

namespace vinta::maintenance {

InternetList ConvertInternetFile(platform::FileSystem& files, const std::string& input, const std::string& list,
                                 const std::function<void(const ListProblem&)>& problem) {
  ListText text(files, input);
  ListWriter writer(files, list);
  InternetList converted =
      ConvertInternetList(text.bytes(), input, {[&](std::string_view record) { writer.Add(record); }, problem});
  if (converted.unusable.empty()) writer.Complete();
  return converted;
}

}  // namespace vinta::maintenance
