// The door's serial port: the caller's line with a receive ring, XON/XOFF and CTS
// handshaking, buffered output, and the carrier event.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/utf8_codec.h"
#include "platform/clock.h"
#include "platform/line.h"
#include "platform/signal_flags.h"

namespace vinta::serial {

// Opens the line of a port number; nullptr with a reason when the port is unusable.
using LineOpener = std::function<std::unique_ptr<platform::Line>(int port, std::string& reason)>;

// Decides how long output may wait for a caller who takes none: his XOFF, CTS low,
// a line that does not drain.
class OutputPatience {
 public:
  virtual ~OutputPatience() = default;
  // Whether output that has not moved for stalled_seconds may go on waiting.
  virtual bool MayWait(double stalled_seconds) = 0;
  // How long output that begins to stall now may wait, decided now: for a wait that
  // cannot ask as it goes (a program's output, relayed in a thread of its own).
  virtual double LongestStall() = 0;
};

// One serial port. Nothing is read from the line before the door asks for input (or,
// with XON/XOFF, before output is written, to see the caller's XOFF), so what the door
// does not read stays in the kernel for the next owner of the line.
//
// Output is collected and written when the buffer is full, when FlushOutput is called
// (the door calls it before it waits for input) and at PortClose. The CTS and XOFF waits,
// and the waits for a line that does not drain, happen when the collected output is
// written; the patience bounds them. Output that outwaits it is dropped and the port
// reports the stall, which is not a lost carrier.
//
// Lost carrier means: the line reports no carrier or an error, or a signal arrived that
// ends a remote caller's session as a lost carrier (platform::EndingBySignal: SIGHUP, and
// SIGTERM, for which the door leaves by the same path).
//
// Handing the line to a transfer program: PortClose(); run the program with
// ChildDevice() opened as its standard input and output (an empty name: it inherits the
// door's own, which are the line); PortOpen() again.
class SerialPort {
 public:
  static constexpr int kRingBytes = 1024;
  static constexpr int kXoffAbove = 768;  // XOFF goes out when more than this many wait
  static constexpr int kXonBelow = 256;   // XON goes out when a read leaves fewer
  // Output collects up to this many bytes before it goes out: a listing then
  // costs about the system calls of a copy. XOFF, the carrier and the caller's
  // patience are still looked at before every part that the line takes.
  static constexpr std::size_t kOutputBytes = std::size_t{64} * 1024;
  static constexpr std::uint8_t kXon = 17;
  static constexpr std::uint8_t kXoff = 19;

  // clock: sleeps between looks at the line while output waits for CTS or XON.
  // signals: tell of the board's and the line's signals; they must outlive the port.
  SerialPort(LineOpener opener, platform::Clock& clock, const platform::SignalFlags& signals);
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens port 1-4 with handshaking kind 0 none, 1 XON/XOFF, 2 CTS, 3 both (other kinds:
  // none). False with a reason when the port is unusable; it then sends nothing.
  bool PortOpen(int port, int kind, std::string& reason);
  // Writes what is collected and gives the line back as found; the call stays up.
  void PortClose();
  // Discards what the caller sent that has not been read, in the ring and in the kernel.
  // Each byte discarded is shown to discarded first, when given.
  void PortFlush(const std::function<void(std::uint8_t byte)>& discarded = nullptr);
  // A received character waits. False, and the carrier event raised, when the carrier is gone.
  bool PortHasChar();
  // Received characters wait in the ring (without looking at the line). A write may
  // have read them while it looked for the caller's XOFF: the line's descriptor then
  // no longer shows them, so a wait for input must not begin.
  bool HasReceived() const { return ring_count_ > 0; }
  // The oldest received character, 0 when none; 128-255 come back as -128..-1.
  std::int16_t PortReadChar();
  // Queues one character: 1, or 0 when the carrier is known to be gone or goes while a
  // full queue is written (in its CTS or XOFF wait). Raises no event.
  int PortSendChar(char character);
  // Sends a text with PortSendChar; at the first failure raises the carrier event and
  // drops the rest. Does nothing when the port is unusable.
  void PortSendText(std::string_view text);
  // Writes what is collected now; raises the carrier event when that fails because
  // the carrier is gone.
  void FlushOutput();
  // A wait has just watched the line and seen no hang-up: the next look at the carrier
  // takes its word instead of asking the line again.
  void NoteCarrierSeen() { carrier_seen_ = true; }

  // Bounds every wait for output from now on; nullptr: output waits as long as the
  // line lasts. The patience must outlive its use or be taken off first.
  void SetPatience(OutputPatience* patience) { patience_ = patience; }
  OutputPatience* patience() const { return patience_; }
  // The patience's LongestStall; infinity without one.
  double LongestStall() const;
  // Output was dropped because the caller took none for longer than the patience
  // allowed. The door acts on it at its next step boundary; ClearOutputStall forgets it.
  bool OutputStalled() const { return output_stalled_; }
  void ClearOutputStall() { output_stalled_ = false; }

  // From now on a lost carrier raises the carrier event (the door registers its handler).
  void EnableCarrierEvent() { event_enabled_ = true; }
  // The carrier event was raised; the door acts on it at its next step boundary.
  bool CarrierEventPending() const { return event_pending_; }

  // The caller's terminal shows UTF-8: what is sent goes out as the Unicode glyphs of its
  // CP437 bytes, and what arrives is read back into CP437, one byte a character. The
  // door itself keeps to CP437. Off (the bytes as they are) until set; kept across PortOpen.
  void SetUtf8(bool on) { utf8_ = on; }

  // The port is open and usable.
  bool IsOpen() const { return line_ != nullptr; }
  // The descriptor to wait on for the caller's input, -1 when closed; it may change with
  // every PortOpen.
  int InputDescriptor() const;
  // The device of the last line opened, for a program run while the port is closed;
  // empty when that line is the process's standard input and output.
  const std::string& ChildDevice() const { return child_device_; }

 private:
  bool LineGone() const;
  bool CheckCarrier();
  void RaiseCarrierEvent();
  void DiscardRing(const std::function<void(std::uint8_t byte)>& discarded);
  bool Receive(int max);
  void ReceiveArrived(bool overrun);
  void Store(std::uint8_t byte);
  void SendFlowControl(std::uint8_t code);
  bool Held();
  bool Deliver(const std::uint8_t* data, std::size_t count, bool handshake);
  bool WriteOutput();
  bool WriteLine(const std::vector<std::uint8_t>& bytes);
  void ResetState();

  LineOpener opener_;
  platform::Clock& clock_;
  const platform::SignalFlags& signals_;
  std::unique_ptr<platform::Line> line_;
  std::string child_device_;
  bool xon_xoff_ = false;
  bool cts_ = false;
  bool line_lost_ = false;
  bool carrier_seen_ = false;  // NoteCarrierSeen, until the next look at the carrier
  bool output_held_ = false;   // the caller sent XOFF
  bool xoff_sent_ = false;     // we sent XOFF and owe an XON
  bool event_enabled_ = false;
  bool event_pending_ = false;
  bool utf8_ = false;
  machine::Utf8Decoder decoder_;
  OutputPatience* patience_ = nullptr;
  bool output_stalled_ = false;
  std::array<std::uint8_t, kRingBytes> ring_{};
  int ring_head_ = 0;
  int ring_count_ = 0;
  std::vector<std::uint8_t> output_;
};

}  // namespace vinta::serial
