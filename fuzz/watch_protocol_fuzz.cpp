// Bytes of any kind from a watcher's socket, split anywhere: the reader gives back
// exactly the messages the bytes hold, never one beyond the size limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "machine/watch_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace watch = vinta::machine::watch;
  if (size == 0) return 0;
  // The first byte chooses the read size, so messages are split at varying places.
  std::size_t chunk = 1 + data[0] % 16;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  std::size_t count = size - 1;
  watch::Reader reader;
  std::string taken;
  for (std::size_t at = 0; at < count; at += chunk) {
    reader.Feed(bytes + at, std::min(chunk, count - at));
    while (auto message = reader.Next()) {
      if (message->payload.size() > watch::kLargestPayload) std::abort();
      taken += watch::Encode(message->kind, message->payload);
    }
  }
  if (taken != std::string(bytes, taken.size())) std::abort();
  return 0;
}
