#include "serial/charset_probe.h"

#include <charconv>
#include <string>

namespace vinta::serial {
namespace {

constexpr double kLookSeconds = 0.02;

// Reads a cursor position report, ESC [ row ; column R, from what arrives.
class CursorReport {
 public:
  // Takes one byte; true once a whole report is in.
  bool Take(char byte) {
    if (byte == '\x1b') {
      text_.assign(1, byte);
      return false;
    }
    if (text_.empty()) return false;
    text_ += byte;
    if (text_.size() == 2 && byte != '[') text_.clear();
    if (text_.size() > 2 && byte == 'R') return true;
    if (text_.size() > 2 && byte != ';' && (byte < '0' || byte > '9')) text_.clear();
    if (text_.size() > 16) text_.clear();
    return false;
  }
  // The column of the report, 0 when it has none or one beyond any screen's.
  int Column() const {
    std::size_t semicolon = text_.find(';');
    if (semicolon == std::string::npos) return 0;
    int column = 0;
    const char* end = text_.data() + text_.size();
    if (std::from_chars(text_.data() + semicolon + 1, end, column).ec != std::errc()) return 0;
    return column;
  }

 private:
  std::string text_;
};

}  // namespace

bool CallerShowsUtf8(SerialPort& port, platform::Clock& clock) {
  port.PortSendText("\r\xc3\xa9\x1b[6n");
  port.FlushOutput();
  CursorReport report;
  bool answered = false;
  double start = clock.SecondsSinceMidnight();
  while (!answered && !port.CarrierEventPending() &&
         platform::SecondsBetween(start, clock.SecondsSinceMidnight()) < kCharsetProbeSeconds) {
    if (!port.PortHasChar()) {
      clock.Sleep(kLookSeconds);
      continue;
    }
    answered = report.Take(static_cast<char>(port.PortReadChar()));
  }
  port.PortSendText("\r  \r");
  return answered && report.Column() == 2;
}

}  // namespace vinta::serial
