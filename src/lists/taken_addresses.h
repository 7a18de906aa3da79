// The addresses of the boards a conversion has written, so that a second entry for
// one of them is left out. A list of boards may be as long as a file can be: each
// address is kept as a fingerprint of 64 bits, not as its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vinta::lists {

class TakenAddresses {
 public:
  TakenAddresses();
  // True when the address (host:port, the host in any case) was not taken yet;
  // it is taken from now on. Two addresses whose fingerprints agree count as
  // one: for a million boards that happens about once in thirty million lists.
  bool Take(std::string_view address);

 private:
  // Doubles the table, which stays at most half full.
  void Grow();
  // Puts a fingerprint in its slot; false when it was there already.
  bool Place(std::uint64_t fingerprint);

  std::vector<std::uint64_t> slots_;  // 0: empty
  std::size_t count_ = 0;
};

}  // namespace vinta::lists
