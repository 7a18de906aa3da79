/*
 * Presents two keyboards as one: the constructor gathers the descriptors they have into a single
 * epoll set, and Poll asks both and returns at most one key. When both have a key, the second's
 * waits in held_, which PendingMilliseconds also looks at so that the waiting key is not left
 * behind.
 */
#include "platform/merged_keyboard.h"

#include <sys/epoll.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace vinta::platform {

MergedKeyboard::MergedKeyboard(machine::Keyboard& first, machine::Keyboard& second)
    : first_(first), second_(second), epoll_(epoll_create1(EPOLL_CLOEXEC)) {
  if (!epoll_.valid()) throw std::system_error(errno, std::generic_category(), "epoll_create1");
  for (int descriptor : {first.InputDescriptor(), second.InputDescriptor()}) {
    if (descriptor < 0) continue;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = descriptor;
    if (epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, descriptor, &event) != 0)
      throw std::system_error(errno, std::generic_category(), "epoll_ctl");
  }
}

machine::PcKey MergedKeyboard::Poll() {
  // The held key goes out before either keyboard is asked again, so held_ is empty when a new key
  // is stored below.
  if (held_.kind != machine::KeyKind::kNone) return std::exchange(held_, machine::PcKey{});
  // Both are asked every time: the second serves its sockets while it is asked.
  machine::PcKey first = first_.Poll();
  machine::PcKey second = second_.Poll();
  if (first.kind == machine::KeyKind::kNone) return second;
  held_ = second;
  return first;
}

int MergedKeyboard::PendingMilliseconds() const {
  // A held key makes no descriptor readable, so only a zero wait brings the caller back for it.
  if (held_.kind != machine::KeyKind::kNone) return 0;
  int first = first_.PendingMilliseconds();
  int second = second_.PendingMilliseconds();
  // A negative wait yields to the other keyboard's: -1 and 30 give 30, while 50 and 30 give 30.
  if (first < 0) return second;
  if (second < 0) return first;
  return first < second ? first : second;
}

}  // namespace vinta::platform
