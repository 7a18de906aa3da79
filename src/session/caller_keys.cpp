#include "session/caller_keys.h"

#include <string>

#include "machine/keyboard.h"
#include "platform/clock.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"
#include "session/door.h"

namespace vinta::session {
namespace {

double DecoderTime(CallerKeys& keys, platform::Clock& clock) {
  double now = clock.SecondsSinceMidnight();
  if (keys.last_reading >= 0) keys.elapsed += platform::SecondsBetween(keys.last_reading, now);
  keys.last_reading = now;
  return keys.elapsed;
}

void FeedDecoder(CallerKeys& keys, const std::string& bytes, double now) {
  keys.decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), now);
}

// A burst that the transfer's tail held, once it has ended.
void SettleTransferTail(CallerKeys& keys, double now) {
  std::string passed;
  keys.tail.Settle(now, passed);
  FeedDecoder(keys, passed, now);
}

void FeedByte(CallerKeys& keys, platform::Clock& clock, std::uint8_t byte) {
  const double now = DecoderTime(keys, clock);
  std::string passed;
  keys.tail.Feed(byte, now, passed);
  FeedDecoder(keys, passed, now);
}

// The character of a decoded key, -1 for a key that has none.
int CharacterOf(machine::PcKey key) {
  if (key.kind == machine::KeyKind::kCharacter) return key.code;
  return key.code == machine::scan::kDelete ? kBackspace : -1;
}

}  // namespace

void ExpectTransferTail(CallerKeys& keys, platform::Clock& clock, double seconds) {
  keys.tail.Expect(DecoderTime(keys, clock) + seconds);
}

int NextCallerKey(Door& door) {
  serial::SerialPort& port = door.equipment.port;
  platform::Clock& clock = door.equipment.clock;
  CallerKeys& keys = door.io.Keys;
  // One byte at a time, so that what stays unread stays in the port for its flush;
  // a ring's worth at most, so that a flood of sequences cannot hold the prompt.
  for (int read = 0; read <= serial::SerialPort::kRingBytes; ++read) {
    SettleTransferTail(keys, DecoderTime(keys, clock));
    for (machine::PcKey key = keys.decoder.Next(DecoderTime(keys, clock)); key.kind != machine::KeyKind::kNone;
         key = keys.decoder.Next(DecoderTime(keys, clock))) {
      const int character = CharacterOf(key);
      if (character < 0) continue;
      // The caller's first key: whatever he types after it is his.
      keys.tail.End();
      return character;
    }
    bool waiting = port.PortHasChar();
    CheckLineEvents(door);
    if (!waiting) return -1;
    FeedByte(keys, clock, static_cast<std::uint8_t>(port.PortReadChar()));
  }
  return -1;
}

void DiscardTypeAhead(serial::SerialPort& port, CallerKeys& keys, platform::Clock& clock) {
  port.PortFlush([&keys, &clock](std::uint8_t byte) { FeedByte(keys, clock, byte); });
  while (keys.decoder.Next(DecoderTime(keys, clock)).kind != machine::KeyKind::kNone) {
  }
}

int CallerKeyWaitMilliseconds(CallerKeys& keys, platform::Clock& clock) {
  const double now = DecoderTime(keys, clock);
  const int decoder = keys.decoder.PendingMilliseconds(now);
  const int tail = keys.tail.PendingMilliseconds(now);
  return decoder < 0 || (tail >= 0 && tail < decoder) ? tail : decoder;
}

}  // namespace vinta::session
