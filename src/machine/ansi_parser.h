// Splits console output into text bytes and ANSI escape sequences, so a sequence may
// arrive split across writes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/as_index.h"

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
  int Get(int index, int fallback) const {
    if (index < 0 || index >= count || parameters[AsIndex(index)] < 0) return fallback;
    return parameters[AsIndex(index)];
  }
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
  // Takes bytes up to the first that amounts to something, as Feed would one at a
  // time: the count taken, with what the last of them amounted to in event (kNothing
  // when all were taken inside a sequence not yet complete).
  std::size_t Take(std::string_view bytes, AnsiEvent& event);
  // No sequence is under way: every byte but ESC is text.
  bool Grounded() const { return state_ == State::kGround; }
  // The sequence that bytes from an ESC up to the next ESC make, if they make one.
  // An ESC starts over whatever came before it, so this is what the parser makes of
  // them wherever they stand.
  static std::optional<AnsiSequence> SequenceFrom(std::string_view escape_to_escape);
  const AnsiSequence& sequence() const { return sequence_; }

 private:
  enum class State { kGround, kEscape, kEscapeIntermediate, kParameters, kIgnore };
  // The steps of Feed after an ESC and within ESC [.
  AnsiEvent FeedEscape(std::uint8_t byte);
  AnsiEvent FeedControlSequence(std::uint8_t byte);
  // Begins ESC [ with no parameters.
  void StartControlSequence();
  // A digit or ';' of the parameters: false for any other byte.
  bool TakeParameterByte(std::uint8_t byte);
  // Adds a digit to the current parameter, saturating at kParameterLimit.
  void AddDigit(int digit);

  State state_ = State::kGround;
  AnsiSequence sequence_;
  int current_ = 0;              // index of the parameter being read; may pass the kept ones
  bool parameter_open_ = false;  // a digit or ';' has been seen
  bool intermediate_seen_ = false;
};

}  // namespace vinta::machine
