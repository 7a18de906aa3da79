#include "serial/serial_port.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "machine/as_index.h"
#include "platform/signal_ending.h"

namespace vinta::serial {
namespace {

// How often a wait for output looks at CTS, the caller's XON and the carrier.
constexpr double kHandshakePollSeconds = 0.02;
// How much a PortFlush discards at most: a caller who never stops sending cannot hold
// the door there.
constexpr int kMostFlushReads = 64;

}  // namespace

SerialPort::SerialPort(LineOpener opener, platform::Clock& clock, const platform::SignalFlags& signals)
    : opener_(std::move(opener)), clock_(clock), signals_(signals) {
  output_.reserve(kOutputBytes);
}

SerialPort::~SerialPort() { PortClose(); }

bool SerialPort::PortOpen(int port, int kind, std::string& reason) {
  PortClose();
  line_ = opener_(port, reason);
  if (line_ == nullptr) return false;
  xon_xoff_ = kind == 1 || kind == 3;
  cts_ = kind == 2 || kind == 3;
  child_device_ = line_->DevicePath();
  line_lost_ = !line_->CarrierPresent();
  return true;
}

void SerialPort::PortClose() {
  if (line_ == nullptr) return;
  // A failure here means the caller is gone; the output had nowhere to go and the
  // line is given back all the same.
  if (WriteOutput() && xoff_sent_) SendFlowControl(kXon);
  line_->Release();
  line_.reset();
  ResetState();
}

void SerialPort::PortFlush(const std::function<void(std::uint8_t byte)>& discarded) {
  if (line_ == nullptr) return;
  for (int reads = 0; reads < kMostFlushReads; ++reads) {
    DiscardRing(discarded);
    if (!Receive(kRingBytes)) break;
  }
  DiscardRing(discarded);
  if (xoff_sent_) SendFlowControl(kXon);
}

void SerialPort::DiscardRing(const std::function<void(std::uint8_t byte)>& discarded) {
  if (discarded)
    for (int i = 0; i < ring_count_; ++i) discarded(ring_[machine::AsIndex((ring_head_ + i) % kRingBytes)]);
  ring_head_ = 0;
  ring_count_ = 0;
}

bool SerialPort::PortHasChar() {
  if (line_ == nullptr) return false;
  if (!CheckCarrier()) {
    RaiseCarrierEvent();
    return false;
  }
  if (ring_count_ == 0) ReceiveArrived(false);
  if (LineGone()) {
    RaiseCarrierEvent();
    return false;
  }
  return ring_count_ > 0;
}

std::int16_t SerialPort::PortReadChar() {
  if (line_ == nullptr) return 0;
  if (ring_count_ == 0) ReceiveArrived(false);
  if (ring_count_ == 0) return 0;
  std::uint8_t byte = ring_[machine::AsIndex(ring_head_)];
  ring_head_ = (ring_head_ + 1) % kRingBytes;
  --ring_count_;
  if (xoff_sent_ && ring_count_ < kXonBelow) SendFlowControl(kXon);
  return static_cast<std::int8_t>(byte);
}

int SerialPort::PortSendChar(char character) {
  if (line_ == nullptr || LineGone()) return 0;
  if (output_.size() == kOutputBytes && !WriteOutput()) return 0;
  output_.push_back(static_cast<std::uint8_t>(character));
  return 1;
}

// As PortSendChar for each character, a buffer's room at a time.
void SerialPort::PortSendText(std::string_view text) {
  if (line_ == nullptr) return;
  while (!text.empty()) {
    if (LineGone() || (output_.size() == kOutputBytes && !WriteOutput())) {
      // Output that ran out of patience is dropped, but the line is still there.
      if (LineGone()) RaiseCarrierEvent();
      return;
    }
    const std::size_t room = std::min(text.size(), kOutputBytes - output_.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    output_.insert(output_.end(), bytes, bytes + room);
    text.remove_prefix(room);
  }
}

void SerialPort::FlushOutput() {
  if (line_ != nullptr && !WriteOutput() && LineGone()) RaiseCarrierEvent();
}

double SerialPort::LongestStall() const {
  return patience_ == nullptr ? std::numeric_limits<double>::infinity() : patience_->LongestStall();
}

int SerialPort::InputDescriptor() const { return line_ == nullptr ? -1 : line_->InputDescriptor(); }

bool SerialPort::LineGone() const {
  return line_lost_ || platform::EndingBySignal(signals_, platform::SignalSeat::kRemoteCaller) ==
                           platform::SignalEnding::kCarrierLost;
}

// Asks the line itself, on top of what is already known, unless a wait has just seen it.
bool SerialPort::CheckCarrier() {
  if (!line_lost_ && !std::exchange(carrier_seen_, false) && !line_->CarrierPresent()) line_lost_ = true;
  return !LineGone();
}

void SerialPort::RaiseCarrierEvent() {
  if (event_enabled_) event_pending_ = true;
}

// Reads at most max bytes that have arrived. True when any came.
bool SerialPort::Receive(int max) {
  std::array<std::uint8_t, kRingBytes> chunk;
  int got = line_->ReadAvailable(chunk.data(), std::min(max, kRingBytes));
  if (got < 0) line_lost_ = true;
  if (got <= 0) return false;
  if (!utf8_) {
    for (int i = 0; i < got; ++i) Store(chunk[machine::AsIndex(i)]);
    return true;
  }
  // Decoding shortens, but for the held bytes of a sequence that broke off; a full
  // ring drops those, as it would any overrun.
  std::string characters;
  decoder_.Feed(chunk.data(), static_cast<std::size_t>(got), characters);
  for (char character : characters) Store(static_cast<std::uint8_t>(character));
  return true;
}

// Brings in what the ring has room for, and tells the caller to stop when it fills.
// overrun: read even into a full ring (a wait for XON must see the XON).
void SerialPort::ReceiveArrived(bool overrun) {
  int room = kRingBytes - ring_count_;
  Receive(room == 0 && overrun ? kRingBytes : room);
  if (xon_xoff_ && !xoff_sent_ && ring_count_ > kXoffAbove) SendFlowControl(kXoff);
}

void SerialPort::Store(std::uint8_t byte) {
  if (xon_xoff_ && (byte == kXoff || byte == kXon)) {
    output_held_ = byte == kXoff;
    return;
  }
  // Only a wait for XON reads into a full ring; like a full UART buffer it drops the rest.
  if (ring_count_ == kRingBytes) return;
  ring_[machine::AsIndex((ring_head_ + ring_count_) % kRingBytes)] = byte;
  ++ring_count_;
}

// Flow-control codes go out at once, ahead of collected output and even while held.
void SerialPort::SendFlowControl(std::uint8_t code) {
  if (Deliver(&code, 1, false)) xoff_sent_ = code == kXoff;
}

// The caller has sent XOFF (kinds 1, 3) or CTS is low (kinds 2, 3). With XON/XOFF it
// reads what has arrived first, even into a full ring, so that an XON is seen.
bool SerialPort::Held() {
  if (xon_xoff_) ReceiveArrived(output_held_);
  return (xon_xoff_ && output_held_) || (cts_ && !line_->ClearToSend());
}

// Writes bytes as the line takes them, after the handshake unless told otherwise.
// False when the carrier goes meanwhile, or when they have not moved for longer than
// the patience allows (the stall is then noted).
bool SerialPort::Deliver(const std::uint8_t* data, std::size_t count, bool handshake) {
  double stalled = 0;
  while (count > 0) {
    double before = clock_.SecondsSinceMidnight();
    bool held = handshake && Held();
    if (!CheckCarrier()) return false;
    if (patience_ != nullptr && !patience_->MayWait(stalled)) {
      output_stalled_ = true;
      return false;
    }
    if (held) {
      clock_.Sleep(kHandshakePollSeconds);
    } else {
      long written = line_->WriteSome(data, count, kHandshakePollSeconds);
      if (written < 0) {
        line_lost_ = true;
        return false;
      }
      data += written;
      count -= static_cast<std::size_t>(written);
      if (written > 0) {
        stalled = 0;
        continue;
      }
    }
    stalled += platform::SecondsBetween(before, clock_.SecondsSinceMidnight());
  }
  return true;
}

// Writes the collected output. False, with the output dropped, when the carrier is
// gone or the output stalled.
bool SerialPort::WriteOutput() {
  if (output_.empty()) return !LineGone();
  bool written = WriteLine(output_);
  output_.clear();
  return written;
}

bool SerialPort::WriteLine(const std::vector<std::uint8_t>& bytes) {
  if (!utf8_) return Deliver(bytes.data(), bytes.size(), true);
  std::string encoded;
  machine::AppendCp437AsUtf8(encoded, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return Deliver(reinterpret_cast<const std::uint8_t*>(encoded.data()), encoded.size(), true);
}

void SerialPort::ResetState() {
  xon_xoff_ = false;
  cts_ = false;
  line_lost_ = false;
  carrier_seen_ = false;
  output_held_ = false;
  xoff_sent_ = false;
  ring_head_ = 0;
  ring_count_ = 0;
  output_.clear();
}

}  // namespace vinta::serial
