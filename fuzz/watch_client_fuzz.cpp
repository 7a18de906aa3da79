// What a door may send the sysop's watcher, bytes of any kind: the watcher takes the
// welcome, frames, the news of the keys and of the end, until the door closes the
// connection. It must end (no wait beyond the door's close), say how, and hand the
// terminal only what came as frames between its own setup and restore.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/descriptor.h"
#include "platform/watch_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vinta::platform;
  using vinta::fuzzing::Check;
  int door[2];
  int keys[2];
  Check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, door) == 0);
  Check(pipe2(keys, O_CLOEXEC) == 0);
  Descriptor door_end(door[1]);
  Check(door_end.WriteAll(std::string(reinterpret_cast<const char*>(data), size)));
  door_end.Close();
  // The keys' pipe stays open and empty: the sysop neither types nor leaves.
  Descriptor keyboard(keys[1]);
  Descriptor typed(keys[0]);
  Descriptor screen(open("/dev/null", O_WRONLY | O_CLOEXEC));
  WatchOutcome outcome = WatchConnected(Descriptor(door[0]), "1", typed.get(), screen.get());
  Check(outcome.kind != WatchOutcome::Kind::kDetached && outcome.kind != WatchOutcome::Kind::kNotRunning);
  return 0;
}
