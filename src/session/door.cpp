#include "session/door.h"

#include <stdexcept>

#include "sys/file_helpers.h"

namespace vinta::session {

bool Door::Exists(const std::string& name) {
  std::int16_t result = 0;
  equipment.file_helpers.FileExists(name, result);
  return result == -1;
}

bool Door::Exists(const std::string& name, std::string& why_not) {
  std::int16_t result = 0;
  std::error_code system_error;
  equipment.file_helpers.FileExists(name, result, system_error);
  why_not = ReasonText(system_error);
  return result == -1;
}

void Door::CloseList() { equipment.file_helpers.CloseAndForget(list_handle); }

TextFile& Door::OpenWorkFile(const std::string& name, Site site) {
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
