#include "session/caller_keys.h"

#include <string>

#include "machine/keyboard.h"
#include "platform/clock.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"
#include "session/door.h"

namespace vinta::session {
namespace {

double DecoderTime(Door& door) {
  CallerKeys& keys = door.io.Keys;
  double now = door.equipment.clock.SecondsSinceMidnight();
  if (keys.last_reading >= 0) keys.elapsed += platform::SecondsBetween(keys.last_reading, now);
  keys.last_reading = now;
  return keys.elapsed;
}

void FeedDecoder(Door& door, const std::string& bytes, double now) {
  door.io.Keys.decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), now);
}

// The bytes that the transfer's tail held back, once it is over.
void ReleaseTransferTail(Door& door, double now) {
  CallerKeys& keys = door.io.Keys;
  if (now < keys.tail_until) return;
  std::string held;
  keys.tail.Release(held);
  FeedDecoder(door, held, now);
}

void FeedByte(Door& door, std::uint8_t byte) {
  CallerKeys& keys = door.io.Keys;
  const double now = DecoderTime(door);
  ReleaseTransferTail(door, now);
  std::string passed;
  if (now < keys.tail_until)
    keys.tail.Feed(byte, passed);
  else
    passed = std::string(1, static_cast<char>(byte));
  FeedDecoder(door, passed, now);
}

// The character of a decoded key, -1 for a key that has none.
int CharacterOf(machine::PcKey key) {
  if (key.kind == machine::KeyKind::kCharacter) return key.code;
  return key.code == machine::scan::kDelete ? kBackspace : -1;
}

}  // namespace

void ExpectTransferTail(Door& door, double seconds) {
  CallerKeys& keys = door.io.Keys;
  keys.tail_until = DecoderTime(door) + seconds;
}

int NextCallerKey(Door& door) {
  serial::SerialPort& port = door.equipment.port;
  machine::KeyDecoder& decoder = door.io.Keys.decoder;
  ReleaseTransferTail(door, DecoderTime(door));
  // One byte at a time, so that what stays unread stays in the port for its flush;
  // a ring's worth at most, so that a flood of sequences cannot hold the prompt.
  for (int read = 0; read <= serial::SerialPort::kRingBytes; ++read) {
    for (machine::PcKey key = decoder.Next(DecoderTime(door)); key.kind != machine::KeyKind::kNone;
         key = decoder.Next(DecoderTime(door)))
      if (int character = CharacterOf(key); character >= 0) return character;
    bool waiting = port.PortHasChar();
    CheckLineEvents(door);
    if (!waiting) return -1;
    FeedByte(door, static_cast<std::uint8_t>(port.PortReadChar()));
  }
  return -1;
}

void DiscardTypeAhead(Door& door) {
  door.equipment.port.PortFlush([&door](std::uint8_t byte) { FeedByte(door, byte); });
  machine::KeyDecoder& decoder = door.io.Keys.decoder;
  while (decoder.Next(DecoderTime(door)).kind != machine::KeyKind::kNone) {
  }
}

int CallerKeyWaitMilliseconds(Door& door) { return door.io.Keys.decoder.PendingMilliseconds(DecoderTime(door)); }

}  // namespace vinta::session
