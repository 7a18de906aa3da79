// The keys a caller types: the bytes his terminal sends, read from the port through
// the key decoder, so that the sequence of a cursor or function key, a bracketed
// paste's marker or a late cursor position report is one key and never text.
#pragma once

#include "machine/key_decoder.h"
#include "machine/transfer_tail.h"

namespace vinta::platform {
class Clock;
}
namespace vinta::serial {
class SerialPort;
}

namespace vinta::session {

class Door;

// What is decoded of the caller's bytes, kept between reads and across prompts.
struct CallerKeys {
  machine::KeyDecoder decoder{machine::KeyDecoder::Sender::kCaller};
  // The decoder's time: the session clock's seconds, counted on across midnight.
  double elapsed = 0;
  double last_reading = -1;  // the session clock when elapsed was brought up to date
  // After a transfer, the receiver's frames, taken out until the caller types.
  machine::TransferTail tail;
};

// The caller's next key as a character: 13 Enter (CR, a lone LF or CR LF), 8 either
// erase key and Delete, 27 an ESC that no sequence followed; -1 when none is
// complete. Every other key that a sequence gives has no character and is dropped.
int NextCallerKey(Door& door);
// For the seconds to come, or until the caller has typed his first key, what the
// last transfer's receiver still sends (its headers, "over and out", cancels) is
// no key.
void ExpectTransferTail(CallerKeys& keys, platform::Clock& clock, double seconds);
// Discards what the caller typed and the door has not read (PortFlush); a sequence
// that the discard cuts in two is still swallowed whole.
void DiscardTypeAhead(serial::SerialPort& port, CallerKeys& keys, platform::Clock& clock);
// Milliseconds until a half-received sequence is due, 0 when a key is ready, -1 when
// nothing waits in the decoder.
int CallerKeyWaitMilliseconds(CallerKeys& keys, platform::Clock& clock);

}  // namespace vinta::session
