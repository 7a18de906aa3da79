/*
 * Carries out the door's file checks and channel changes through the equipment, and passes
 * failures to the handler that the session loop installs.
 */
#include "session/door.h"

#include <stdexcept>
#include <utility>

#include "sys/file_helpers.h"

namespace vinta::session {

bool Door::Exists(const std::string& name) { return equipment.file_helpers.FileExists(name); }

bool Door::Exists(const std::string& name, std::string& why_not) {
  const sys::Existence existence = equipment.file_helpers.FileExistence(name);
  why_not = ReasonText(existence.why_not);
  return existence.exists;
}

// The handle is emptied as it is handed over, so a second call cannot close the same one again.
void Door::CloseList() { equipment.file_helpers.DosClose(std::exchange(list_handle, {})); }

TextFile& Door::OpenWorkFile(const std::string& name, Site site) {
  // The old file is let go before the new one is opened; if opening throws, the channel stays
  // empty.
  work_file.reset();
  work_file =
      std::make_unique<TextFile>(equipment.files, name, site, platform::Share::kDenyNone, TextEncoding::kCp437OrUtf8);
  return *work_file;
}

void Door::HandFailure(const Failure& failure) {
  if (failure_handler == nullptr) throw std::logic_error("a failure was handed over outside a session");
  failure_handler(*this, failure);
}

}  // namespace vinta::session
