// Splits console output into text bytes and ANSI escape sequences, one byte at a time,
// so a sequence may arrive split across writes.
#pragma once

#include <array>
#include <cstdint>

namespace vinta::machine {

// A complete control sequence (ESC [ parameters final).
struct AnsiSequence {
  static constexpr int kMaxParameters = 16;
  // Larger numbers are cut to this; no screen coordinate or count comes near it.
  static constexpr int kParameterLimit = 9999;
  char final = 0;
  std::array<int, kMaxParameters> parameters{};  // -1 where the parameter was left empty
  int count = 0;                                 // parameters given (at most kMaxParameters)
  // Parameter index, or fallback when it was not given or left empty.
  int Get(int index, int fallback) const;
};

// What one byte amounted to.
struct AnsiEvent {
  enum Kind { kNothing, kText, kSequence };
  Kind kind = kNothing;
  std::uint8_t byte = 0;  // the byte to show or act on, for kText
};

// The state machine of an ANSI console driver. It keeps no text: sequences of any
// length cost no memory, and ones it does not understand are dropped whole.
class AnsiParser {
 public:
  // Takes the next byte; for kSequence the sequence is in sequence().
  AnsiEvent Feed(std::uint8_t byte);
  const AnsiSequence& sequence() const { return sequence_; }

 private:
  enum class State { kGround, kEscape, kEscapeIntermediate, kParameters, kIgnore };
  // The steps of Feed after an ESC and within ESC [.
  AnsiEvent FeedEscape(std::uint8_t byte);
  AnsiEvent FeedControlSequence(std::uint8_t byte);
  // Begins ESC [ with no parameters.
  void StartControlSequence();
  // Adds a digit to the current parameter, saturating at kParameterLimit.
  void AddDigit(int digit);

  State state_ = State::kGround;
  AnsiSequence sequence_;
  int current_ = 0;              // index of the parameter being read; may pass the kept ones
  bool parameter_open_ = false;  // a digit or ';' has been seen
  bool intermediate_seen_ = false;
};

}  // namespace vinta::machine
