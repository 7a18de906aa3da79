/*
 * Puts a program that a test starts into a network where each DNS query goes to a local socket
 * that swallows it. The constructor writes two configuration files in the test's process. Entry
 * gives their paths to a callback run in the forked child, which mounts the files, brings up the
 * loopback, binds port 53 and forks the server. Server and test share only the queries file, which
 * grows by a byte per query.
 */
#include "support/silent_name_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vinta::testing {
namespace {

// Writes straight to descriptor 2 and leaves by _exit, so the forked child neither flushes the
// test's buffered output again nor runs its exit handlers. Call it while errno is still that of
// the failed step.
[[noreturn]] void Fail(const char* step) {
  const char* reason = std::strerror(errno);
  [[maybe_unused]] ssize_t written = write(2, step, std::strlen(step));
  written = write(2, ": ", 2);
  written = write(2, reason, std::strlen(reason));
  written = write(2, "\n", 1);
  _exit(124);
}

// The namespace's loopback, which starts down.
void LoopbackUp() {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  if (fd < 0 || ioctl(fd, SIOCGIFFLAGS, &request) != 0) Fail("cannot read the loopback's flags");
  request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
  if (ioctl(fd, SIOCSIFFLAGS, &request) != 0) Fail("cannot bring the loopback up");
  close(fd);
}

int NameServerSocket() {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(53);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    Fail("cannot bind the name server to 127.0.0.1:53");
  return fd;
}

// Takes every query and answers none, noting each with a byte; it ends with the
// program it serves.
[[noreturn]] void ServeSilently(int fd, const char* queries, pid_t program) {
  // Signal first, comparison second: if the program died before prctl, no signal would come, but
  // getppid would no longer return its pid.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != program) _exit(0);
  const int log = open(queries, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  char query[512];
  for (;;) {
    // A query longer than the buffer is cut off and still counts once.
    if (recv(fd, query, sizeof query, 0) < 0) continue;
    [[maybe_unused]] ssize_t written = write(log, "q", 1);
  }
}

void BindOver(const char* file, const char* target) {
  if (mount(file, target, nullptr, MS_BIND, nullptr) != 0) Fail(target);
}

}  // namespace

SilentNameServer::SilentNameServer()
    : resolv_conf_(files_.Write("resolv.conf", "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n")),
      nsswitch_conf_(files_.Write("nsswitch.conf", "hosts: files dns\n")),
      queries_(files_.Path("queries")) {}

std::string SilentNameServer::Unavailable() {
  if (geteuid() != 0) return "a network namespace needs root";
  const pid_t child = fork();
  // Tried in a throwaway child, since unshare would move the calling process itself; the exit
  // status carries errno back.
  if (child == 0) _exit(unshare(CLONE_NEWNET | CLONE_NEWNS) == 0 ? 0 : errno);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return "cannot try a namespace";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return std::string("no network namespace: ") + std::strerror(WIFEXITED(status) ? WEXITSTATUS(status) : EINVAL);
}

std::function<void()> SilentNameServer::Entry() const {
  // These pointers lead into this object's strings, so it must live until the function has run.
  return [resolv = resolv_conf_.c_str(), nsswitch = nsswitch_conf_.c_str(), queries = queries_.c_str()] {
    if (unshare(CLONE_NEWNET | CLONE_NEWNS) != 0) Fail("unshare");
    // Before anything is mounted: nothing of this namespace may reach the system's.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) Fail("cannot make the mounts private");
    BindOver(resolv, "/etc/resolv.conf");
    BindOver(nsswitch, "/etc/nsswitch.conf");
    LoopbackUp();
    // Bound before the fork, so that a query sent before the server first runs waits in the socket
    // instead of being refused.
    const int fd = NameServerSocket();
    // Running a new program keeps the pid, so the server stays tied to the program that replaces
    // this process.
    const pid_t program = getpid();
    const pid_t server = fork();
    if (server < 0) Fail("cannot start the name server");
    if (server == 0) ServeSilently(fd, queries, program);
    close(fd);
  };
}

std::size_t SilentNameServer::Queries() const { return files_.Read("queries").size(); }

}  // namespace vinta::testing
