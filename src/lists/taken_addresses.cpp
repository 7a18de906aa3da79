#include "lists/taken_addresses.h"

#include "machine/ascii_case.h"

namespace vinta::lists {
namespace {

constexpr std::size_t kFirstSlots = 1024;

// FNV-1a over the address in lower case; never 0, which marks an empty slot.
std::uint64_t Fingerprint(std::string_view address) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char byte : address) {
    hash ^= machine::LowerAscii(static_cast<unsigned char>(byte));
    hash *= 1099511628211ULL;
  }
  return hash == 0 ? 1 : hash;
}

// Spreads the fingerprint's bits over the slot number (the end of splitmix64):
// FNV's low bits alone would crowd addresses that differ in their last bytes.
std::uint64_t Spread(std::uint64_t fingerprint) {
  fingerprint = (fingerprint ^ (fingerprint >> 30)) * 0xbf58476d1ce4e5b9ULL;
  fingerprint = (fingerprint ^ (fingerprint >> 27)) * 0x94d049bb133111ebULL;
  return fingerprint ^ (fingerprint >> 31);
}

}  // namespace

TakenAddresses::TakenAddresses() : slots_(kFirstSlots) {}

bool TakenAddresses::Take(std::string_view address) {
  if (2 * (count_ + 1) > slots_.size()) Grow();
  if (!Place(Fingerprint(address))) return false;
  ++count_;
  return true;
}

bool TakenAddresses::Place(std::uint64_t fingerprint) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = Spread(fingerprint) & mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == fingerprint) return false;
    if (slots_[slot] == 0) {
      slots_[slot] = fingerprint;
      return true;
    }
  }
}

void TakenAddresses::Grow() {
  std::vector<std::uint64_t> old(slots_.size() * 2);
  old.swap(slots_);
  for (const std::uint64_t fingerprint : old)
    if (fingerprint != 0) Place(fingerprint);
}

}  // namespace vinta::lists
