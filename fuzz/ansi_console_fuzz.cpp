// Bytes of any kind into the ANSI console: it must stay inside its window and the
// screen's bounds whatever a screen file holds, and the same bytes in runs of any
// size must leave the screen they leave one at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "machine/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vinta::machine::Console;
  using vinta::machine::VideoMemory;
  if (size < 2) return 0;
  VideoMemory video, bytewise_video;
  Console console(video), bytewise(bytewise_video);
  console.PutAt(25, 1, "status", 0x70);
  bytewise.PutAt(25, 1, "status", 0x70);
  vinta::machine::Frame before = video.Snapshot();
  // The first two bytes choose the write size, so sequences and runs are split at
  // varying places.
  std::size_t chunk = 1 + (data[0] | data[1] << 8) % 4096;
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  for (std::size_t at = 0; at < text.size(); at += chunk) {
    console.WriteAnsi(text.substr(at, chunk));
    if (console.row() < 1 || console.row() > 24 || console.column() < 1 || console.column() > 80) std::abort();
  }
  for (char byte : text) bytewise.WriteAnsi(std::string_view(&byte, 1));
  vinta::machine::Frame after = video.Snapshot();
  for (int column = 1; column <= 80; ++column)
    if (!(after.At(25, column) == before.At(25, column))) std::abort();  // the status line is never touched
  if (!(after == bytewise_video.Snapshot()) || console.attribute() != bytewise.attribute()) std::abort();
  return 0;
}
