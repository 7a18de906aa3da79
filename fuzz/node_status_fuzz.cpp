// A node's status file as another program may have left it: any bytes, through the
// capped reader and the parser. What is read back never grows beyond the cap, a
// status written out and read again is the same, and its minutes left can be worked
// out whatever its numbers.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "platform/node_status.h"
#include "platform/run_file.h"

namespace {

bool SameStatus(const vinta::platform::NodeStatus& a, const vinta::platform::NodeStatus& b) {
  return a.node == b.node && a.caller == b.caller && a.line == b.line && a.started == b.started && a.where == b.where && a.address == b.address &&
         a.seconds_left == b.seconds_left && a.clock_running == b.clock_running && a.written_at == b.written_at &&
         a.pid == b.pid;
}

// One file for the whole run, rewritten for each input, in a directory of its own
// that goes with the file when the run ends (under TMPDIR, else /tmp).
class StatusDirectory {
 public:
  StatusDirectory() {
    const char* temporary = std::getenv("TMPDIR");
    std::string name = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                       "/vinta-status-fuzz-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) std::abort();
    directory_ = name;
    file_ = directory_ + "/node.status";
  }
  ~StatusDirectory() {
    unlink(file_.c_str());
    rmdir(directory_.c_str());
  }
  StatusDirectory(const StatusDirectory&) = delete;
  StatusDirectory& operator=(const StatusDirectory&) = delete;
  const std::string& file() const { return file_; }

 private:
  std::string directory_;
  std::string file_;
};

const std::string& StatusPath() {
  static const StatusDirectory directory;
  return directory.file();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vinta::platform;
  using vinta::fuzzing::Check;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  int file = open(StatusPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Check(file >= 0 && write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  close(file);
  StatusFile read = ReadStatusFile(StatusPath());
  // The fuzzer's inputs stay below the cap.
  Check(read.problem.empty() && read.status.has_value());
  Check(SameStatus(*read.status, ParseStatus(bytes)));
  Check(SameStatus(ParseStatus(StatusText(*read.status)), *read.status));
  for (long now : {0L, 1767225600L, -1L}) read.status->MinutesLeft(now);
  return 0;
}
