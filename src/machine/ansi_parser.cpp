#include "machine/ansi_parser.h"

#include <algorithm>

#include "machine/as_index.h"

namespace vinta::machine {
namespace {

constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kCancel = 24;
constexpr std::uint8_t kSubstitute = 26;
constexpr std::uint8_t kDelete = 127;

bool IsIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool IsFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

AnsiEvent Text(std::uint8_t byte) { return AnsiEvent{AnsiEvent::kText, byte}; }

}  // namespace

AnsiEvent AnsiParser::Feed(std::uint8_t byte) {
  if (state_ == State::kGround) {
    if (byte == kEscape) {
      state_ = State::kEscape;
      return {};
    }
    return Text(byte);
  }
  // Inside any sequence: ESC starts over, CAN and SUB cancel, other controls act
  // at once as on a terminal, and a byte of 128 or more ends the sequence and shows.
  if (byte == kEscape) {
    state_ = State::kEscape;
    return {};
  }
  if (byte == kCancel || byte == kSubstitute) {
    state_ = State::kGround;
    return {};
  }
  if (byte == kDelete) return {};
  if (byte < 0x20) return Text(byte);
  if (byte >= 0x80) {
    state_ = State::kGround;
    return Text(byte);
  }
  if (state_ == State::kEscape || state_ == State::kEscapeIntermediate) return FeedEscape(byte);
  return FeedControlSequence(byte);
}

// The parameters' digits and separators, the bulk of a sequence's bytes, go
// through without Feed's tests for the bytes that end or break one.
std::size_t AnsiParser::Take(std::string_view bytes, AnsiEvent& event) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (state_ == State::kParameters && !intermediate_seen_)
      while (at < bytes.size() && TakeParameterByte(static_cast<std::uint8_t>(bytes[at]))) ++at;
    if (at == bytes.size()) break;
    event = Feed(static_cast<std::uint8_t>(bytes[at++]));
    if (event.kind != AnsiEvent::kNothing) return at;
  }
  event = {};
  return at;
}

std::optional<AnsiSequence> AnsiParser::SequenceFrom(std::string_view escape_to_escape) {
  AnsiParser parser;
  while (!escape_to_escape.empty()) {
    AnsiEvent event;
    escape_to_escape.remove_prefix(parser.Take(escape_to_escape, event));
    if (event.kind == AnsiEvent::kSequence) return parser.sequence();
    if (parser.Grounded()) break;
  }
  return std::nullopt;
}

AnsiEvent AnsiParser::FeedEscape(std::uint8_t byte) {
  if (state_ == State::kEscape && byte == '[') {
    StartControlSequence();
    return {};
  }
  if (IsIntermediate(byte)) {
    state_ = State::kEscapeIntermediate;
    return {};
  }
  // A two-byte escape (ESC 7, ESC c ...): not part of the console driver's set.
  state_ = State::kGround;
  return {};
}

void AnsiParser::StartControlSequence() {
  state_ = State::kParameters;
  sequence_ = AnsiSequence{};
  sequence_.parameters.fill(-1);
  current_ = 0;
  parameter_open_ = false;
  intermediate_seen_ = false;
}

AnsiEvent AnsiParser::FeedControlSequence(std::uint8_t byte) {
  if (IsFinal(byte)) {
    bool valid = state_ == State::kParameters && !intermediate_seen_;
    state_ = State::kGround;
    if (!valid) return {};
    sequence_.count = parameter_open_ ? std::min(current_ + 1, AnsiSequence::kMaxParameters) : 0;
    sequence_.final = static_cast<char>(byte);
    return AnsiEvent{AnsiEvent::kSequence, byte};
  }
  if (state_ == State::kIgnore) return {};
  if (IsIntermediate(byte)) {
    intermediate_seen_ = true;
  } else if (intermediate_seen_) {
    state_ = State::kIgnore;  // a parameter after an intermediate byte: malformed
  } else if (!TakeParameterByte(byte)) {
    state_ = State::kIgnore;  // private markers (?, <, =, >) and sub-parameters (:)
  }
  return {};
}

bool AnsiParser::TakeParameterByte(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    AddDigit(byte - '0');
    return true;
  }
  if (byte != ';') return false;
  parameter_open_ = true;
  if (current_ < AnsiSequence::kMaxParameters) ++current_;
  return true;
}

void AnsiParser::AddDigit(int digit) {
  parameter_open_ = true;
  if (current_ >= AnsiSequence::kMaxParameters) return;  // parameters past the kept ones are ignored
  int& value = sequence_.parameters[AsIndex(current_)];
  value = value < 0 ? digit : std::min(value * 10 + digit, AnsiSequence::kParameterLimit);
}

}  // namespace vinta::machine
