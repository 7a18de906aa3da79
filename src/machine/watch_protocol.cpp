/*
 * Frames messages for a byte stream: Encode puts a five-byte header before the payload, and
 * Reader::Next cuts the same layout out of what Feed has gathered.
 */
#include "machine/watch_protocol.h"

namespace vinta::machine::watch {
namespace {

constexpr std::size_t kHeaderBytes = 5;

}  // namespace

std::string Encode(Kind kind, std::string_view payload) {
  std::string bytes(1, static_cast<char>(kind));
  auto length = static_cast<std::uint32_t>(payload.size());
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((length >> shift) & 0xff);
  bytes += payload;
  return bytes;
}

std::optional<Message> Reader::Next() {
  if (broken_ || pending_.size() < kHeaderBytes) return std::nullopt;
  std::uint32_t length = 0;
  // Without the unsigned cast a byte of 0x80 or more could sign-extend over the higher bits.
  for (std::size_t i = 1; i < kHeaderBytes; ++i) length = (length << 8) | static_cast<std::uint8_t>(pending_[i]);
  if (length > kLargestPayload) {
    // Nothing resets this, so each later call returns nothing.
    broken_ = true;
    return std::nullopt;
  }
  if (pending_.size() < kHeaderBytes + length) return std::nullopt;
  Message message{static_cast<Kind>(pending_[0]), pending_.substr(kHeaderBytes, length)};
  pending_.erase(0, kHeaderBytes + length);
  return message;
}

}  // namespace vinta::machine::watch
