// What a transfer's receiver may still send once the door has taken the line back:
// a ZMODEM receiver that missed the sender's "over and out" sends its finish header
// again, seconds apart, and a cancelled one sends runs of CAN. None of it is the
// caller's typing. The filter takes those frames out of the bytes that arrive and
// passes everything else on.
#pragma once

#include <cstdint>
#include <string>

namespace vinta::machine {

class TransferTail {
 public:
  // Takes one received byte; appends to out what is the caller's. A byte that may
  // begin a frame ('*', 'O') is held until the next one tells.
  void Feed(std::uint8_t byte, std::string& out);
  // Appends the bytes held back, once no frame can follow any more.
  void Release(std::string& out);

 private:
  enum class State {
    kText,
    kHeader,       // after "** CAN": a header up to its line end
    kAfterHeader,  // its line end came: an XON may follow
    kAfterCancel,  // after CAN: more CANs and the backspaces that follow them
  };
  void FeedText(std::uint8_t byte, std::string& out);

  State state_ = State::kText;
  int held_stars_ = 0;   // a header's "*" or "**" so far
  bool held_o_ = false;  // the first O of an "OO"
  std::size_t header_bytes_ = 0;
};

}  // namespace vinta::machine
