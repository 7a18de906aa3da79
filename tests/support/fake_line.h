// A scripted caller's line: what the caller types is queued, what the door sends is kept.
#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/line.h"

namespace vinta::testing {

// The test owns the FakeLine; Opener() hands the door lines that act on it, so the
// caller's side outlives every close and reopen of the port. Safe to drive from another
// thread (hanging up while the door waits).
class FakeLine final : public platform::Line {
 public:
  // One chunk of caller input: a read returns at most one chunk (a split read).
  void Type(std::string_view bytes);
  // Everything the door has written so far, and the same with the record emptied.
  std::string Sent() const;
  std::string TakeSent();
  // The caller hangs up: no carrier, reads fail, writes fail.
  void HangUp();
  // The caller stops reading until the clock reads resume_at (for ever by default):
  // a write takes nothing, after waiting its full time on the clock (a fake clock
  // advances).
  void StopReading(platform::Clock& clock, double resume_at = std::numeric_limits<double>::infinity());
  void SetClearToSend(bool clear);
  // WriteSome calls so far (the door's write system calls).
  int Writes() const;
  // Caller input not yet read by the door.
  std::size_t PendingInput() const;
  // Release was called and no open came after it.
  bool Released() const;
  // Makes the next opens fail with this reason.
  void FailOpens(std::string reason);
  // The port numbers the door asked to open, in order.
  std::vector<int> OpenedPorts() const;

  // Opens for the door: a line acting on this one.
  std::function<std::unique_ptr<platform::Line>(int port, std::string& reason)> Opener();

  int ReadAvailable(std::uint8_t* buffer, int max) override;
  long WriteSome(const std::uint8_t* data, std::size_t count, double wait_seconds) override;
  bool CarrierPresent() override;
  bool ClearToSend() override;
  // No descriptor: tests that drive a FakeLine wait with a fake, not with poll().
  int InputDescriptor() const override { return -1; }
  void Release() override;
  // Like the standard input/output line: a child would inherit descriptors 0 and 1.
  int ChildInput() const override { return 0; }
  int ChildOutput() const override { return 1; }
  std::string DevicePath() const override { return ""; }

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> typed_;
  std::string sent_;
  bool hung_up_ = false;
  bool clear_to_send_ = true;
  platform::Clock* stopped_clock_ = nullptr;  // set while the caller does not read
  double resume_at_ = 0;
  int writes_ = 0;
  bool released_ = false;
  std::string open_failure_;
  std::vector<int> opened_ports_;
};

}  // namespace vinta::testing
