/*
 * Plays the caller's end of a line in memory: Type queues chunks that ReadAvailable hands out, and
 * WriteSome appends to a record that Sent and TakeSent return. The door gets a thin forwarding
 * object from Opener, so all state stays in the test's FakeLine and survives the door dropping its
 * line. One mutex guards that state, since the test and the door may run on different threads. A
 * hang-up is final: no method clears it, not even a new open.
 */
#include "support/fake_line.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vinta::testing {
namespace {

// What the door holds after an open: forwards to the test's FakeLine.
class BorrowedLine final : public platform::Line {
 public:
  explicit BorrowedLine(FakeLine& line) : line_(line) {}
  int ReadAvailable(std::uint8_t* buffer, int max) override {
    return line_.ReadAvailable(buffer, max);
  }
  long WriteSome(const std::uint8_t* data, std::size_t count, double wait_seconds) override {
    return line_.WriteSome(data, count, wait_seconds);
  }
  bool CarrierPresent() override { return line_.CarrierPresent(); }
  bool ClearToSend() override { return line_.ClearToSend(); }
  int InputDescriptor() const override { return line_.InputDescriptor(); }
  void Release() override { line_.Release(); }
  int ChildInput() const override { return line_.ChildInput(); }
  int ChildOutput() const override { return line_.ChildOutput(); }
  std::string DevicePath() const override { return line_.DevicePath(); }

 private:
  // Not owned: the FakeLine must outlive each line handed out for it.
  FakeLine& line_;
};

}  // namespace

void FakeLine::Type(std::string_view bytes) {
  // An empty chunk would make one read return 0, as if nothing were waiting, even with more chunks
  // behind it.
  if (bytes.empty()) return;
  std::lock_guard lock(mutex_);
  typed_.emplace_back(bytes);
}

std::string FakeLine::Sent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::string FakeLine::TakeSent() {
  std::lock_guard lock(mutex_);
  // Copying and emptying happen under one lock, so bytes written by another thread in between
  // cannot be lost.
  return std::exchange(sent_, std::string());
}

void FakeLine::HangUp() {
  std::lock_guard lock(mutex_);
  hung_up_ = true;
}

void FakeLine::StopReading(platform::Clock& clock, double resume_at) {
  std::lock_guard lock(mutex_);
  // Only the address is kept, so the clock must live as long as writes may still come.
  stopped_clock_ = &clock;
  resume_at_ = resume_at;
}

void FakeLine::SetClearToSend(bool clear) {
  std::lock_guard lock(mutex_);
  // Changes only what ClearToSend reports; WriteSome does not look at it.
  clear_to_send_ = clear;
}

int FakeLine::Writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

std::size_t FakeLine::PendingInput() const {
  std::lock_guard lock(mutex_);
  std::size_t pending = 0;
  for (const std::string& chunk : typed_) pending += chunk.size();
  return pending;
}

bool FakeLine::Released() const {
  std::lock_guard lock(mutex_);
  return released_;
}

void FakeLine::FailOpens(std::string reason) {
  std::lock_guard lock(mutex_);
  open_failure_ = std::move(reason);
}

std::vector<int> FakeLine::OpenedPorts() const {
  std::lock_guard lock(mutex_);
  return opened_ports_;
}

// The returned function keeps a pointer to this object and must not be called after it is gone.
// The port is recorded before the failure check, so refused opens are listed too. An empty failure
// reason means that opens succeed.
std::function<std::unique_ptr<platform::Line>(int, std::string&)> FakeLine::Opener() {
  return [this](int port, std::string& reason) -> std::unique_ptr<platform::Line> {
    std::lock_guard lock(mutex_);
    opened_ports_.push_back(port);
    if (!open_failure_.empty()) {
      reason = open_failure_;
      return nullptr;
    }
    released_ = false;
    return std::make_unique<BorrowedLine>(*this);
  };
}

int FakeLine::ReadAvailable(std::uint8_t* buffer, int max) {
  std::lock_guard lock(mutex_);
  // Checked before the queue, so input typed but not yet read is out of reach after a hang-up.
  if (hung_up_) return -1;
  if (typed_.empty() || max <= 0) return 0;
  std::string& chunk = typed_.front();
  // With "hello" queued and max 3, one read gives "hel" and the next "lo"; a read never joins two
  // chunks.
  std::size_t count = std::min(chunk.size(), static_cast<std::size_t>(max));
  std::memcpy(buffer, chunk.data(), count);
  chunk.erase(0, count);
  if (chunk.empty()) typed_.pop_front();
  return static_cast<int>(count);
}

long FakeLine::WriteSome(const std::uint8_t* data, std::size_t count, double wait_seconds) {
  std::lock_guard lock(mutex_);
  // Counted before any outcome is known, so failed writes and writes that take nothing count as
  // well.
  ++writes_;
  if (hung_up_) return -1;
  // With the clock at 100, resume_at 101 and waits of 0.5, two calls take nothing and move a fake
  // clock to 101; the third is accepted whole.
  if (stopped_clock_ != nullptr && stopped_clock_->SecondsSinceMidnight() < resume_at_) {
    stopped_clock_->Sleep(wait_seconds);
    return 0;
  }
  sent_.append(reinterpret_cast<const char*>(data), count);
  return static_cast<long>(count);
}

bool FakeLine::CarrierPresent() {
  std::lock_guard lock(mutex_);
  return !hung_up_;
}

bool FakeLine::ClearToSend() {
  std::lock_guard lock(mutex_);
  return clear_to_send_;
}

void FakeLine::Release() {
  std::lock_guard lock(mutex_);
  released_ = true;
}

}  // namespace vinta::testing
