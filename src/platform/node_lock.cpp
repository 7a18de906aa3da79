/*
 * Marks a node as live by a write lock on its lock file and records the process id there for
 * others to read. The constructor opens the file, takes the lock without waiting and only then
 * writes the id; Held asks the kernel about the lock and ignores the text.
 */
#include "platform/node_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/run_file.h"

namespace vinta::platform {
namespace {

// The whole file, as an open-file-description lock: it belongs to the descriptor,
// not the process, so nothing else this process opens can drop it by accident.
struct flock WholeFile(short type) {
  // The zeroed start and length cover the file to its end however it grows, and
  // open-file-description locks require the zeroed l_pid.
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  return range;
}

std::string HolderOf(int descriptor) {
  char text[32] = {};
  ssize_t got = pread(descriptor, text, sizeof text - 1, 0);
  return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string("unknown");
}

}  // namespace

NodeLock::NodeLock(const std::string& path) {
  RunFile opened = OpenRunFile(path, O_RDWR | O_CREAT);
  if (!opened.file.valid()) {
    problem_ = opened.problem;
    return;
  }
  Descriptor file = std::move(opened.file);
  struct flock range = WholeFile(F_WRLCK);
  if (fcntl(file.get(), F_OFD_SETLK, &range) != 0) {
    held_by_another_ = errno == EAGAIN || errno == EACCES;
    if (held_by_another_)
      problem_ = "it is held by process " + HolderOf(file.get());
    else
      problem_ = path + ": " + std::strerror(errno);
    return;
  }
  std::string pid = std::to_string(getpid());
  // Emptied first, since a shorter id would leave old digits behind: 678 over 12345 would read
  // 67845.
  if (ftruncate(file.get(), 0) != 0 || pwrite(file.get(), pid.data(), pid.size(), 0) < 0) {
    problem_ = path + ": " + std::strerror(errno);
    return;
  }
  // The lock lasts as long as the descriptor is open, so it is kept in the member, which also
  // makes taken() true.
  lock_ = std::move(file);
}

bool NodeLock::Held(const std::string& path) {
  RunFile opened = OpenRunFile(path, O_RDONLY);
  if (!opened.file.valid()) return false;
  struct flock range = WholeFile(F_WRLCK);
  if (fcntl(opened.file.get(), F_OFD_GETLK, &range) != 0) return false;
  // F_OFD_GETLK sets the type to F_UNLCK when nothing conflicts, and otherwise describes the lock
  // in the way.
  return range.l_type != F_UNLCK;
}

}  // namespace vinta::platform
