// Reading and writing a line's descriptor without ever blocking on a caller who is gone.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vinta::platform {

// Reads at most max bytes that have already arrived, whether or not the descriptor is
// in non-blocking mode (poll() first, so a shared blocking descriptor stays as it is).
// Returns the count, 0 when nothing waits, -1 at end of file, hang-up or a read error.
int ReadArrived(int fd, std::uint8_t* buffer, int max);

// Reads at once, without a poll() first: for a descriptor in non-blocking mode, or one
// that poll() has just found readable. Returns as ReadArrived.
int ReadNow(int fd, std::uint8_t* buffer, int max);

// Writes what the descriptor takes, waiting in poll() at most wait_seconds for room
// (a signal ends the wait early), whether or not it is in non-blocking mode. Returns
// the count written, 0 when there was no room, -1 on a write error (EPIPE, EIO) or a
// hang-up on the descriptor.
long WriteWhenRoom(int fd, const std::uint8_t* data, std::size_t count, double wait_seconds);

// As WriteWhenRoom, for a socket: much more at once (MSG_DONTWAIT keeps a socket
// in blocking mode from blocking), and at once, without a poll(), when it has room.
long SendWhenRoom(int fd, const std::uint8_t* data, std::size_t count, double wait_seconds);

// True when the descriptor is a socket.
bool IsSocket(int fd);

// For a descriptor in non-blocking mode: writes at once, and waits for room as
// WriteWhenRoom only when the device has none. Returns as WriteWhenRoom.
long WriteNow(int fd, const std::uint8_t* data, std::size_t count, double wait_seconds);

// The descriptor, or the other one (-1: none), reports a hang-up or an error (the
// far end has closed): one poll() for both.
bool HasHungUp(int fd, int other_fd = -1);

// Reads from a socket at once, whatever its mode (MSG_DONTWAIT). Returns as ReadArrived.
int ReceiveNow(int fd, std::uint8_t* buffer, int max);

}  // namespace vinta::platform
