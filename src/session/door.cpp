#include "session/door.h"

#include "sys/file_helpers.h"

namespace vinta::session {

bool Door::Exists(const std::string& name) {
  std::int16_t result = 0;
  machine.file_helpers.FileExists(name, result);
  return result == -1;
}

TextFile& Door::OpenWorkFile(const std::string& name, std::int32_t site) {
  work_file.reset();
  work_file = std::make_unique<TextFile>(machine.files, name, site);
  return *work_file;
}

}  // namespace vinta::session
