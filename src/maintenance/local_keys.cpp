#include "maintenance/local_keys.h"

#include "machine/console.h"
#include "platform/input_wait.h"
#include "platform/signal_ending.h"
#include "session/jump.h"

namespace vinta::maintenance {

machine::PcKey WaitForKey(session::Equipment& equipment) {
  // A bound on one wait, so that nothing can keep the loop asleep for ever.
  constexpr double kLongestWaitSeconds = 60;
  for (;;) {
    machine::PcKey key = equipment.keyboard.Poll();
    if (key.kind != machine::KeyKind::kNone) return key;
    const bool signalled = platform::EndingBySignal(equipment.signals, platform::SignalSeat::kMaintenance) ==
                           platform::SignalEnding::kEndProgram;
    // Once the sysop's terminal has gone no key will ever come.
    if (signalled || equipment.keyboard.Gone()) throw session::SessionEnd{};
    if (equipment.show_local) equipment.show_local();
    // A lone ESC resolves into the Esc key after a short time without more bytes.
    int pending = equipment.keyboard.PendingMilliseconds();
    double seconds = pending >= 0 ? pending / 1000.0 : kLongestWaitSeconds;
    equipment.input_wait.WaitForInput(seconds > 0 ? seconds : 0.001);
  }
}

void RingBell(session::Equipment& equipment) { equipment.console.Bell(); }

}  // namespace vinta::maintenance
