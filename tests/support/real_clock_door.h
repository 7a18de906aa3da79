// A door on the real clock and a board directory's real files, with a fake line
// and keyboard: for work that doors in processes of their own do on one board at
// once, where the sharing retries must really wait for each other.
#pragma once

#include <string>

#include "lists/listing_record.h"
#include "machine/console.h"
#include "machine/video.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/input_wait.h"
#include "serial/serial_port.h"
#include "session/door.h"
#include "support/fake_keyboard.h"
#include "support/fake_line.h"
#include "support/fake_signals.h"
#include "sys/file_helpers.h"

namespace vinta::testing {

class RealClockDoor {
 public:
  // board: the board directory, which is drive C: as well.
  explicit RealClockDoor(const std::string& board);
  RealClockDoor(const RealClockDoor&) = delete;
  RealClockDoor& operator=(const RealClockDoor&) = delete;

  session::Door& door() { return door_; }

  // The caller "<first_name> <number>", who adds listings to NODES.USR on a board
  // with the sharing module (so that the writers raise their retries).
  void CallerAddsListings(const std::string& first_name, int number);
  // The caller's listing n: a phone number, a name and a comment of its own.
  static lists::ListingAnswers NumberedListing(const std::string& first_name, int number, int n);

 private:
  // Nothing is ever waited for: no caller types.
  class NoWait final : public platform::InputWait {
   public:
    void WaitForInput(double) override {}
  };

  std::string board_;
  platform::RealClock clock_;
  platform::FileSystem files_;
  sys::FileHelpers helpers_;
  machine::VideoMemory video_;
  machine::Console console_;
  FakeKeyboard keyboard_;
  FakeLine line_;
  FakeSignals signals_;
  serial::SerialPort port_;
  NoWait wait_;
  session::Equipment equipment_;
  session::Door door_;
};

}  // namespace vinta::testing
