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

// A burst that the transfer's tail held, once it has ended.
void SettleTransferTail(Door& door, double now) {
  std::string passed;
  door.io.Keys.tail.Settle(now, passed);
  FeedDecoder(door, passed, now);
}

void FeedByte(Door& door, std::uint8_t byte) {
  const double now = DecoderTime(door);
  std::string passed;
  door.io.Keys.tail.Feed(byte, now, passed);
  FeedDecoder(door, passed, now);
}

// The character of a decoded key, -1 for a key that has none.
int CharacterOf(machine::PcKey key) {
  if (key.kind == machine::KeyKind::kCharacter) return key.code;
  return key.code == machine::scan::kDelete ? kBackspace : -1;
}

}  // namespace

void ExpectTransferTail(Door& door, double seconds) { door.io.Keys.tail.Expect(DecoderTime(door) + seconds); }

int NextCallerKey(Door& door) {
  serial::SerialPort& port = door.equipment.port;
  CallerKeys& keys = door.io.Keys;
  // One byte at a time, so that what stays unread stays in the port for its flush;
  // a ring's worth at most, so that a flood of sequences cannot hold the prompt.
  for (int read = 0; read <= serial::SerialPort::kRingBytes; ++read) {
    SettleTransferTail(door, DecoderTime(door));
    for (machine::PcKey key = keys.decoder.Next(DecoderTime(door)); key.kind != machine::KeyKind::kNone;
         key = keys.decoder.Next(DecoderTime(door))) {
      const int character = CharacterOf(key);
      if (character < 0) continue;
      // The caller's first key: whatever he types after it is his.
      keys.tail.End();
      return character;
    }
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

int CallerKeyWaitMilliseconds(Door& door) {
  const CallerKeys& keys = door.io.Keys;
  const double now = DecoderTime(door);
  const int decoder = keys.decoder.PendingMilliseconds(now);
  const int tail = keys.tail.PendingMilliseconds(now);
  return decoder < 0 || (tail >= 0 && tail < decoder) ? tail : decoder;
}

}  // namespace vinta::session
