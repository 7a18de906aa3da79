#include "platform/tty_line.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/descriptor_io.h"
#include "platform/terminal_modes.h"

namespace vinta::platform {
namespace {

// A serial port or a pty, opened by name and held in raw mode until Release.
class TtyLine final : public Line {
 public:
  TtyLine(int fd, std::string device, const termios& found, bool has_modem_lines, int found_modem_bits)
      : fd_(fd),
        device_(std::move(device)),
        found_modes_(found),
        has_modem_lines_(has_modem_lines),
        found_modem_bits_(found_modem_bits) {}
  ~TtyLine() override { Release(); }

  int ReadAvailable(std::uint8_t* buffer, int max) override {
    if (fd_ < 0 || hung_up_) return -1;
    // The descriptor is non-blocking and the line's own: a read alone tells.
    int got = ReadNow(fd_, buffer, max);
    if (got < 0) hung_up_ = true;
    return got;
  }

  long WriteSome(const std::uint8_t* data, std::size_t count, double wait_seconds) override {
    if (fd_ < 0 || hung_up_) return -1;
    long written = WriteNow(fd_, data, count, wait_seconds);
    if (written < 0) hung_up_ = true;
    return written;
  }

  bool CarrierPresent() override {
    if (fd_ < 0 || hung_up_) return false;
    if (HasHungUp(fd_)) hung_up_ = true;
    // A pty has no modem lines: there the far end closing (the hang-up) is the carrier.
    if (has_modem_lines_ && !hung_up_ && (ModemBits() & TIOCM_CD) == 0) hung_up_ = true;
    return !hung_up_;
  }

  bool ClearToSend() override {
    if (!has_modem_lines_ || fd_ < 0) return true;
    return (ModemBits() & TIOCM_CTS) != 0;
  }

  int InputDescriptor() const override { return fd_; }

  void Release() override {
    if (fd_ < 0) return;
    // HUPCL stays off whatever was found: closing must not drop DTR and end the call.
    termios restored = found_modes_;
    restored.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
    // After a hang-up the device refuses these calls; there is nothing left to restore then.
    tcsetattr(fd_, TCSANOW, &restored);
    if (has_modem_lines_) RestoreModemBits();
    close(fd_);
    fd_ = -1;
  }

  int ChildInput() const override { return -1; }
  int ChildOutput() const override { return -1; }
  std::string DevicePath() const override { return device_; }

 private:
  // The modem status; 0 (no carrier, no CTS) when the device no longer answers.
  int ModemBits() const {
    int bits = 0;
    if (ioctl(fd_, TIOCMGET, &bits) != 0) return 0;
    return bits;
  }

  // DTR and RTS back as they were found (they were raised at open).
  void RestoreModemBits() {
    int lower = ~found_modem_bits_ & (TIOCM_DTR | TIOCM_RTS);
    if (lower != 0) ioctl(fd_, TIOCMBIC, &lower);
  }

  int fd_;
  std::string device_;
  termios found_modes_;
  bool has_modem_lines_;
  int found_modem_bits_;
  bool hung_up_ = false;
};

std::string Failure(const std::string& what, const std::string& device) {
  return what + " " + device + ": " + std::strerror(errno);
}

// The line's modes: raw, receiver on, HUPCL off so that closing keeps the call, and
// CLOCAL off so that the kernel hangs the line up when DCD drops (a pending read or write
// then ends at once). O_NONBLOCK at open keeps a missing carrier from blocking us there.
termios LineModes(const termios& found) {
  termios modes = RawModes(found);
  modes.c_cflag |= CREAD;
  modes.c_cflag &= ~static_cast<tcflag_t>(HUPCL | CLOCAL);
  return modes;
}

}  // namespace

std::unique_ptr<Line> OpenTtyLine(const std::string& device, std::string& reason) {
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = Failure("cannot open", device);
    return nullptr;
  }
  termios found{};
  if (!isatty(fd) || tcgetattr(fd, &found) != 0) {
    reason = device + " is not a terminal";
    close(fd);
    return nullptr;
  }
  termios modes = LineModes(found);
  if (tcsetattr(fd, TCSANOW, &modes) != 0) {
    reason = Failure("cannot set the modes of", device);
    close(fd);
    return nullptr;
  }
  int modem_bits = 0;
  bool has_modem_lines = ioctl(fd, TIOCMGET, &modem_bits) == 0;
  int raise = TIOCM_DTR | TIOCM_RTS;
  if (has_modem_lines && ioctl(fd, TIOCMBIS, &raise) != 0) {
    reason = Failure("cannot raise DTR and RTS on", device);
    tcsetattr(fd, TCSANOW, &found);
    close(fd);
    return nullptr;
  }
  return std::make_unique<TtyLine>(fd, device, found, has_modem_lines, modem_bits);
}

}  // namespace vinta::platform
