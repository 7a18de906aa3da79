// One local keyboard made of two: the sysop's terminal and his watchers.
#pragma once

#include "machine/keyboard.h"
#include "platform/descriptor.h"

namespace vinta::platform {

// Keys from either keyboard, the first one's first. Its descriptor is an epoll
// descriptor over both keyboards' descriptors as they are when it is made (one that
// is closed later simply drops out), so one poll() waits for both.
class MergedKeyboard final : public machine::Keyboard {
 public:
  MergedKeyboard(machine::Keyboard& first, machine::Keyboard& second);

  machine::PcKey Poll() override;
  int InputDescriptor() const override { return epoll_.get(); }
  int PendingMilliseconds() const override;
  // The first keyboard is the sysop's own: watchers come and go.
  bool Gone() const override { return first_.Gone(); }

 private:
  machine::Keyboard& first_;
  machine::Keyboard& second_;
  Descriptor epoll_;
  machine::PcKey held_;  // the second's key, when both had one at once
};

}  // namespace vinta::platform
