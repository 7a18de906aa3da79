// Bytes of any kind through the transfer's tail, in reads that come close together
// or apart as the input says: what it passes on is the caller's bytes in the order
// they came, only whole bursts are taken out, and nothing stays held once the
// bursts are over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "machine/transfer_tail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vinta::machine::TransferTail;
  TransferTail tail;
  tail.Expect(10);
  std::string fed, out;
  double now = 0;
  std::size_t at = 0;
  while (at < size) {
    // A byte picks the length of the next read and how long after the last it comes.
    const std::uint8_t control = data[at++];
    std::size_t length = control % 16;
    if (length > size - at) length = size - at;
    now += control & 0x80 ? 1.0 : TransferTail::kBurstGapSeconds / 4;
    if (control & 0x40) tail.End();
    for (std::size_t index = 0; index < length; ++index) tail.Feed(data[at + index], now, out);
    fed.append(reinterpret_cast<const char*>(data + at), length);
    at += length;
  }
  tail.Settle(now + 1, out);
  if (tail.PendingMilliseconds(now + 1) != -1) std::abort();
  // What passed is a part of what came, in its order.
  std::size_t matched = 0;
  for (char byte : fed)
    if (matched < out.size() && out[matched] == byte) ++matched;
  if (matched != out.size()) std::abort();
  return 0;
}
