// Reading and writing a line's descriptor without ever blocking on a caller who is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace vinta::platform {

// Reads at most max bytes that have already arrived, whether or not the descriptor is
// in non-blocking mode (poll() first, so a shared blocking descriptor stays as it is).
// Returns the count, 0 when nothing waits, -1 at end of file, hang-up or a read error.
int ReadArrived(int fd, std::uint8_t* buffer, int max);

// Writes all bytes, waiting for room in poll(). Gives up (false) on a write error
// (EPIPE, EIO), a hang-up on the descriptor, SIGHUP or SIGTERM, or when connected()
// turns false while it waits.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t count,
                const std::function<bool()>& connected);

// The descriptor reports a hang-up or an error (the far end has closed).
bool HasHungUp(int fd);

}  // namespace vinta::platform
