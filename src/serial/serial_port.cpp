#include "serial/serial_port.h"

#include <algorithm>
#include <utility>

#include "platform/signals.h"

namespace vinta::serial {
namespace {

// How often a handshake wait looks at CTS, the caller's XON and the carrier.
constexpr double kHandshakePollSeconds = 0.02;
// How much a PortFlush discards at most: a caller who never stops sending cannot hold
// the door there.
constexpr int kMostFlushReads = 64;

}  // namespace

SerialPort::SerialPort(LineOpener opener, platform::Clock& clock)
    : opener_(std::move(opener)), clock_(clock) {
  output_.reserve(kOutputBytes);
}

SerialPort::~SerialPort() { PortClose(); }

bool SerialPort::PortOpen(std::int16_t port, std::int16_t kind, std::string& reason) {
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

void SerialPort::PortFlush() {
  if (line_ == nullptr) return;
  for (int reads = 0; reads < kMostFlushReads; ++reads) {
    ring_count_ = 0;
    if (!Receive(kRingBytes)) break;
  }
  ring_head_ = 0;
  ring_count_ = 0;
  if (xoff_sent_) SendFlowControl(kXon);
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
  std::uint8_t byte = ring_[ring_head_];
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
      RaiseCarrierEvent();
      return;
    }
    const std::size_t room = std::min(text.size(), kOutputBytes - output_.size());
    output_.insert(output_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(room));
    text.remove_prefix(room);
  }
}

void SerialPort::FlushOutput() {
  if (line_ != nullptr && !WriteOutput()) RaiseCarrierEvent();
}

int SerialPort::InputDescriptor() const { return line_ == nullptr ? -1 : line_->InputDescriptor(); }

bool SerialPort::LineGone() const {
  return line_lost_ || platform::HangupReceived() || platform::TerminateRequested();
}

// Asks the line itself, on top of what is already known.
bool SerialPort::CheckCarrier() {
  if (!line_lost_ && !line_->CarrierPresent()) line_lost_ = true;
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
    for (int i = 0; i < got; ++i) Store(chunk[i]);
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
  ring_[(ring_head_ + ring_count_) % kRingBytes] = byte;
  ++ring_count_;
}

// Flow-control codes go out at once, ahead of collected output and even while held.
void SerialPort::SendFlowControl(std::uint8_t code) {
  if (!line_->WriteAll(&code, 1)) {
    line_lost_ = true;
    return;
  }
  xoff_sent_ = code == kXoff;
}

// Waits while the caller has sent XOFF (kinds 1, 3) or CTS is low (kinds 2, 3).
// False when the carrier goes meanwhile.
bool SerialPort::AwaitClearToWrite() {
  while (true) {
    if (xon_xoff_) ReceiveArrived(output_held_);
    if (!CheckCarrier()) return false;
    bool held = (xon_xoff_ && output_held_) || (cts_ && !line_->ClearToSend());
    if (!held) return true;
    clock_.Sleep(kHandshakePollSeconds);
  }
}

// Writes the collected output. False, with the output dropped, when the carrier is gone.
bool SerialPort::WriteOutput() {
  if (output_.empty()) return !LineGone();
  bool written = AwaitClearToWrite() && WriteLine(output_);
  if (!written) line_lost_ = true;
  output_.clear();
  return written;
}

bool SerialPort::WriteLine(const std::vector<std::uint8_t>& bytes) {
  if (!utf8_) return line_->WriteAll(bytes.data(), bytes.size());
  std::string encoded;
  platform::AppendCp437AsUtf8(encoded, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return line_->WriteAll(reinterpret_cast<const std::uint8_t*>(encoded.data()), encoded.size());
}

void SerialPort::ResetState() {
  xon_xoff_ = false;
  cts_ = false;
  line_lost_ = false;
  output_held_ = false;
  xoff_sent_ = false;
  ring_head_ = 0;
  ring_count_ = 0;
  output_.clear();
}

}  // namespace vinta::serial
