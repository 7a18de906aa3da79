// The caller's line as a byte device: a tty (serial port or pty, tty_line.h),
// standard input/output (stdio_line.h), or a socket (socket_line.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vinta::platform {

// A connection to the caller. Implementations do no buffering of their own beyond
// what the kernel does; the serial-port layer above keeps the receive ring.
class Line {
 public:
  virtual ~Line() = default;
  // Reads at most max bytes that have already arrived, never waiting.
  // Returns the count (0 when nothing waits) or -1 when the line is gone.
  virtual int ReadAvailable(std::uint8_t* buffer, int max) = 0;
  // Writes what the device takes, waiting at most wait_seconds for room. Returns the
  // count written (0 when there was no room in time) or -1 when the line is gone. The
  // caller decides how long a caller who takes nothing may hold it up.
  virtual long WriteSome(const std::uint8_t* data, std::size_t count, double wait_seconds) = 0;
  // Data carrier detect: false once the caller has hung up.
  virtual bool CarrierPresent() = 0;
  // Clear to send, for CTS handshaking (true where the device has no modem lines).
  virtual bool ClearToSend() = 0;
  // The descriptor to poll for input, -1 when there is none.
  virtual int InputDescriptor() const = 0;
  // Gives the line back (restores the device's modes; keeps the call up). After it the
  // line reads and writes nothing. Safe to call again; the destructor calls it.
  virtual void Release() = 0;
  // The descriptors a child program inherits as standard input and output, or -1 when
  // the child must open DevicePath() itself (a tty line closes its descriptor on Release,
  // and a program must not get the line's non-blocking one).
  virtual int ChildInput() const = 0;
  virtual int ChildOutput() const = 0;
  // The device a program run after Release opens as its standard input and output;
  // empty when the line is this process's own standard input and output.
  virtual std::string DevicePath() const = 0;
};

}  // namespace vinta::platform
