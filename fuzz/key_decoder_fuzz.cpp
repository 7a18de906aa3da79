// Bytes of any kind into the key decoder, for the sysop or a caller as the first
// byte says: every key it gives must be a PC key, and nothing may stay pending once
// the escape wait has passed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "machine/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vinta::machine::KeyDecoder;
  using vinta::machine::PcKey;
  if (size == 0) return 0;
  KeyDecoder decoder(data[0] & 1 ? KeyDecoder::Sender::kCaller : KeyDecoder::Sender::kSysop);
  double now = 0;
  std::size_t at = 1;
  while (at < size) {
    // A byte picks the length of the next feed and whether the escape wait runs out before it.
    std::uint8_t control = data[at++];
    std::size_t length = control % 8;
    if (length > size - at) length = size - at;
    decoder.Feed(data + at, length, now);
    at += length;
    now += control & 0x80 ? KeyDecoder::kCallerEscapeWaitSeconds : 0.001;
    for (PcKey key = decoder.Next(now); key.kind != vinta::machine::KeyKind::kNone; key = decoder.Next(now))
      if ((key.kind == vinta::machine::KeyKind::kCharacter && (key.code < 0 || key.code > 255)) ||
          (key.kind == vinta::machine::KeyKind::kExtended && (key.code < 1 || key.code > 165)))
        std::abort();
  }
  now += 1;
  while (decoder.Next(now).kind != vinta::machine::KeyKind::kNone) {
  }
  if (decoder.PendingMilliseconds(now) != -1) std::abort();
  return 0;
}
