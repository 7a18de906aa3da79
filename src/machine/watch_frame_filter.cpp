#include "machine/watch_frame_filter.h"

#include <algorithm>

#include "machine/utf8_codec.h"

namespace vinta::machine::watch {
namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kCancel = 0x18;
constexpr std::uint8_t kSubstitute = 0x1A;
// The colour codes of the screen diff's pens.
constexpr std::string_view kPenCodes[] = {"0",  "5",  "22", "25", "30", "31", "32", "33", "34", "35",
                                          "36", "37", "40", "41", "42", "43", "44", "45", "46", "47",
                                          "90", "91", "92", "93", "94", "95", "96", "97"};
// A row or column number: the screen has 25 rows and 80 columns.
constexpr std::size_t kLongestPlace = 3;

bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// CSI H, CSI row H, CSI ;column H, CSI row;column H.
bool IsCursorPlace(std::string_view parameters) {
  const std::size_t separator = parameters.find(';');
  const std::string_view row = parameters.substr(0, separator);
  const std::string_view column = separator == std::string_view::npos ? "" : parameters.substr(separator + 1);
  return IsDigits(row) && IsDigits(column) && row.size() <= kLongestPlace && column.size() <= kLongestPlace;
}

bool IsPen(std::string_view parameters) {
  for (;;) {
    const std::size_t separator = parameters.find(';');
    const std::string_view code = parameters.substr(0, separator);
    if (std::find(std::begin(kPenCodes), std::end(kPenCodes), code) == std::end(kPenCodes)) return false;
    if (separator == std::string_view::npos) return true;
    parameters.remove_prefix(separator + 1);
  }
}

// A control sequence (what follows ESC [) that the screen diff sends.
bool DrawsTheScreen(std::string_view sequence) {
  const std::string_view parameters = sequence.substr(0, sequence.size() - 1);
  switch (sequence.back()) {
    case 'H': return IsCursorPlace(parameters);
    case 'm': return IsPen(parameters);
    case 'J': return parameters == "2";
    case 'h':
    case 'l': return parameters == "?25";
    default: return false;
  }
}

bool IsPrintable(std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }
bool IsSequenceParameter(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool IsFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsC1Character(char32_t character) { return character >= 0x80 && character <= 0x9F; }

}  // namespace

std::string FrameFilter::Pass(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) Take(static_cast<std::uint8_t>(byte), out);
  return out;
}

void FrameFilter::Take(std::uint8_t byte, std::string& out) {
  switch (state_) {
    case State::kText: TakeText(byte, out); return;
    case State::kCharacter: TakeContinuation(byte, out); return;
    case State::kEscape: TakeEscape(byte, out); return;
    case State::kEscapeIntermediate:
      if (byte >= 0x20 && byte <= 0x2F) return;
      if (byte >= 0x30 && byte <= 0x7E) {
        state_ = State::kText;
        return;
      }
      BreakOff(byte, out);
      return;
    case State::kControlSequence: TakeSequence(byte, out); return;
    case State::kDroppedSequence: TakeWithinDropped(byte, out); return;
    case State::kControlString: TakeWithinString(byte, out); return;
  }
}

// C0 controls, DEL and bytes that begin no UTF-8 character (C1 bytes among them)
// are dropped here.
void FrameFilter::TakeText(std::uint8_t byte, std::string& out) {
  if (IsPrintable(byte)) {
    out += static_cast<char>(byte);
    return;
  }
  if (byte == kEscape) {
    state_ = State::kEscape;
    return;
  }
  const int continuations = byte < 0x80 ? -1 : Utf8ContinuationsAfter(byte);
  if (continuations <= 0) return;
  held_.assign(1, static_cast<char>(byte));
  needed_ = continuations;
  character_ = byte & (0x3Fu >> continuations);
  state_ = State::kCharacter;
}

void FrameFilter::TakeContinuation(std::uint8_t byte, std::string& out) {
  if (!IsUtf8Continuation(byte)) {
    BreakOff(byte, out);
    return;
  }
  held_ += static_cast<char>(byte);
  character_ = character_ << 6 | (byte & 0x3Fu);
  if (--needed_ > 0) return;
  // A C1 control written in UTF-8 is obeyed as one by many UTF-8 terminals.
  if (IsUtf8Character(character_, static_cast<int>(held_.size())) && !IsC1Character(character_)) out += held_;
  held_.clear();
  state_ = State::kText;
}

void FrameFilter::TakeEscape(std::uint8_t byte, std::string& out) {
  switch (byte) {
    case '[':
      held_.clear();
      state_ = State::kControlSequence;
      return;
    case ']':  // OSC
    case 'P':  // DCS
    case 'X':  // SOS
    case '^':  // PM
    case '_':  // APC
      state_ = State::kControlString;
      return;
    default: break;
  }
  if (byte >= 0x20 && byte <= 0x2F) {
    state_ = State::kEscapeIntermediate;
  } else if (byte >= 0x30 && byte <= 0x7E) {
    state_ = State::kText;
  } else {
    BreakOff(byte, out);
  }
}

void FrameFilter::TakeSequence(std::uint8_t byte, std::string& out) {
  if (IsSequenceParameter(byte)) {
    if (held_.size() < kLongestSequence) {
      held_ += static_cast<char>(byte);
    } else {
      held_.clear();
      state_ = State::kDroppedSequence;
    }
    return;
  }
  if (!IsFinal(byte)) {
    BreakOff(byte, out);
    return;
  }
  held_ += static_cast<char>(byte);
  if (DrawsTheScreen(held_)) out += "\x1b[" + held_;
  held_.clear();
  state_ = State::kText;
}

void FrameFilter::TakeWithinDropped(std::uint8_t byte, std::string& out) {
  if (IsSequenceParameter(byte)) return;
  if (IsFinal(byte)) {
    state_ = State::kText;
    return;
  }
  BreakOff(byte, out);
}

// The string ends where a terminal ends it: at BEL, CAN or SUB, or at an ESC, which
// begins the string terminator (ESC \) or another sequence.
void FrameFilter::TakeWithinString(std::uint8_t byte, std::string& out) {
  if (byte == kBell || byte == kCancel || byte == kSubstitute) {
    state_ = State::kText;
  } else if (byte == kEscape) {
    BreakOff(byte, out);
  }
}

void FrameFilter::BreakOff(std::uint8_t byte, std::string& out) {
  held_.clear();
  state_ = State::kText;
  TakeText(byte, out);
}

}  // namespace vinta::machine::watch
