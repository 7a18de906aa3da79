#include "maintenance/internet_list_file.h"

#include "maintenance/list_companion.h"
#include "maintenance/list_lock.h"
#include "maintenance/list_text.h"
#include "maintenance/work_file.h"
#include "platform/descriptor.h"
#include "session/jump.h"
#include "session/text_file.h"

namespace vinta::maintenance {
namespace {

// A probe that is putting its marks in place meanwhile would put the list it had
// read back over the converted one: the list's lock keeps the two apart.
platform::Descriptor LockForConversion(platform::FileSystem& files, const std::string& list) {
  const platform::OpenResult locked = LockList(files, list);
  if (locked.ok()) return platform::Descriptor(locked.descriptor);
  const std::string why =
      locked.dos_error == platform::dos::kSharingViolation
          ? "its lock " + FileNameOf(CompanionPath(list, kListLockExtension)) + " is held by another program"
          : session::ReasonText(locked.system_error);
  throw session::Failure{session::ErrorForDosCode(locked.dos_error), session::Site::kWriteList, list, why};
}

}  // namespace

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
    const platform::Descriptor held_lock = LockForConversion(files, list);
    // The details first: a list in place always has details of its own records.
    details.Complete();
    writer.Complete();
  }
  return converted;
}

}  // namespace vinta::maintenance
