#include "machine/key_decoder.h"

#include <cmath>
#include <string_view>

#include "machine/ascii_case.h"
#include "machine/cp437.h"

namespace vinta::machine {
namespace {

constexpr std::uint8_t kEscape = 27;
constexpr KeyKind kCharacter = KeyKind::kCharacter;
constexpr KeyKind kExtended = KeyKind::kExtended;
constexpr int kParameterLimit = 9999;

// The scan codes a PC keyboard gives for a key alone and with Shift, Ctrl or Alt.
struct Scans {
  int plain, shift, ctrl, alt;
};

// The keys and their scan codes in rows, as they read best.
// clang-format off
enum Key {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kHome, kUp, kPageUp, kLeft, kCentre, kRight, kEnd, kDown, kPageDown, kInsert, kDelete,
  kNoKey
};

constexpr Scans kScans[] = {
    {59, 84, 94, 104},   {60, 85, 95, 105},   {61, 86, 96, 106},   {62, 87, 97, 107},
    {63, 88, 98, 108},   {64, 89, 99, 109},   {65, 90, 100, 110},  {66, 91, 101, 111},
    {67, 92, 102, 112},  {68, 93, 103, 113},  {133, 135, 137, 139}, {134, 136, 138, 140},
    {71, 71, 119, 151},  {72, 72, 141, 152},  {73, 73, 132, 153},  {75, 75, 115, 155},
    {76, 76, 143, 76},   {77, 77, 116, 157},  {79, 79, 117, 159},  {80, 80, 145, 160},
    {81, 81, 118, 161},  {82, 82, 146, 162},  {83, 83, 147, 163},
};
// clang-format on

constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

// The key of a VT220-style ESC [ n ~ code, and whether the code itself means Shift
// (the Linux console and rxvt send F13-F20 for Shift-F3 to Shift-F10).
struct TildeKey {
  Key key;
  bool shifted;
};

TildeKey TildeCode(int code) {
  switch (code) {
    case 1:
    case 7: return {kHome, false};  // 1: VT220 Find, xterm, screen; 7: rxvt
    case 2: return {kInsert, false};
    case 3: return {kDelete, false};
    case 4:
    case 8: return {kEnd, false};  // 4: VT220 Select, screen; 8: rxvt
    case 5: return {kPageUp, false};
    case 6: return {kPageDown, false};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return {Key(kF1 + code - 11), false};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return {Key(kF6 + code - 17), false};
    case 23: return {kF11, false};
    case 24: return {kF12, false};
    case 25:
    case 26: return {Key(kF3 + code - 25), true};
    case 28:
    case 29: return {Key(kF5 + code - 28), true};
    case 31:
    case 32:
    case 33:
    case 34: return {Key(kF7 + code - 31), true};
    default: return {kNoKey, false};
  }
}

// The key of a final letter shared by ESC [ and ESC O sequences.
Key LetterKey(std::uint8_t final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'E':
    case 'G': return kCentre;  // the keypad's 5 without Num Lock
    case 'F': return kEnd;
    case 'H': return kHome;
    case 'P': return kF1;
    case 'Q': return kF2;
    case 'R': return kF3;
    case 'S': return kF4;
    default: return kNoKey;
  }
}

// rxvt's lower-case arrows: ESC [ a-d with Shift, ESC O a-d with Ctrl.
Key RxvtArrow(std::uint8_t final) {
  switch (final) {
    case 'a': return kUp;
    case 'b': return kDown;
    case 'c': return kRight;
    case 'd': return kLeft;
    default: return kNoKey;
  }
}

// Alt with a letter or digit: ESC and the character, as xterm and most terminals send it.
int AltScan(std::uint8_t character) {
  struct KeyRow {
    std::string_view letters;
    int first_scan;
  };
  static constexpr KeyRow kLetterRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  character = LowerAscii(character);
  for (const KeyRow& row : kLetterRows)
    if (auto at = row.letters.find(static_cast<char>(character)); at != std::string_view::npos)
      return row.first_scan + static_cast<int>(at);
  if (character >= '1' && character <= '9') return 120 + character - '1';
  if (character == '0') return 129;
  if (character == '-') return 130;
  if (character == '=') return 131;
  return 0;
}

// The modifier keys held, from an xterm modifier parameter (1 + the bits; 0 or 1: none).
int HeldModifiers(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

}  // namespace

void KeyDecoder::Feed(const std::uint8_t* bytes, std::size_t count, double now) {
  if (count == 0) return;
  EndOverdue(now);
  for (std::size_t index = 0; index < count; ++index) {
    const bool line_feed_after_cr = after_cr_ && bytes[index] == '\n';
    after_cr_ = bytes[index] == '\r';
    if (line_feed_after_cr) continue;
    while (!Take(bytes[index])) {
    }
  }
  if (state_ != State::kGround) pending_since_ = now;
}

PcKey KeyDecoder::Next(double now) {
  EndOverdue(now);
  if (ready_.empty()) return PcKey{};
  PcKey key = ready_.front();
  ready_.pop_front();
  return key;
}

int KeyDecoder::PendingMilliseconds(double now) const {
  if (!ready_.empty()) return 0;
  if (state_ == State::kGround) return -1;
  double left = pending_since_ + PendingWait() - now;
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left * 1000));
}

double KeyDecoder::PendingWait() const {
  if (state_ != State::kEscape) return kSequencePauseSeconds;
  return sender_ == Sender::kCaller ? kCallerEscapeWaitSeconds : kEscapeWaitSeconds;
}

void KeyDecoder::EndOverdue(double now) {
  if (state_ == State::kGround || now < pending_since_ + PendingWait()) return;
  // Only a lone ESC is a key; the start of a sequence that never ended is dropped.
  if (state_ == State::kEscape) Push(kCharacter, kEscape);
  state_ = State::kGround;
}

bool KeyDecoder::Take(std::uint8_t byte) {
  switch (state_) {
    case State::kGround: TakeGround(byte); return true;
    case State::kEscape: return TakeEscape(byte);
    case State::kUtf8: return TakeUtf8(byte);
    default: return TakeSequence(byte);
  }
}

void KeyDecoder::TakeGround(std::uint8_t byte) {
  if (byte == kEscape) {
    state_ = State::kEscape;
  } else if (sender_ == Sender::kCaller && (byte == 0 || byte >= 0x80)) {
    Push(kCharacter, byte);
  } else if (byte == 0) {
    Push(kExtended, 3);  // Ctrl-@, which the PC reports as scan code 3
  } else if (byte == '\n') {
    Push(kCharacter, '\r');
  } else if (byte == 127) {
    Push(kCharacter, 8);  // what Backspace sends on most terminals
  } else if (byte < 0x80) {
    Push(kCharacter, byte);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    continuation_bytes_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    smallest_ = continuation_bytes_ == 3 ? 0x10000 : continuation_bytes_ == 2 ? 0x800 : 0x80;
    character_ = byte & (0x3F >> continuation_bytes_);
    state_ = State::kUtf8;
  }
  // Other bytes of 128 and above cannot start a UTF-8 character and are dropped.
}

bool KeyDecoder::TakeEscape(std::uint8_t byte) {
  if (byte == '[') {
    StartSequence(State::kControlSequence);
    return true;
  }
  if (byte == 'O') {
    StartSequence(State::kSingleShift);
    return true;
  }
  if (byte == kEscape) {
    Push(kCharacter, kEscape);  // the first ESC was the key; the second may start a sequence
    return true;
  }
  if (sender_ == Sender::kSysop && byte >= 0x20 && byte < 0x7F) {
    if (int scan = AltScan(byte)) Push(kExtended, scan);
    state_ = State::kGround;
    return true;
  }
  Push(kCharacter, kEscape);
  state_ = State::kGround;
  return false;
}

void KeyDecoder::StartSequence(State state) {
  state_ = state;
  parameter_count_ = 0;
  unusual_ = false;
  for (int& parameter : parameters_) parameter = 0;
}

bool KeyDecoder::TakeSequence(std::uint8_t byte) {
  if (byte == kEscape) {
    state_ = State::kEscape;  // the broken sequence is dropped; this ESC starts anew
    return true;
  }
  if (byte < 0x20 || byte >= 0x7F) {
    state_ = State::kGround;  // a key that broke into the sequence counts on its own
    return false;
  }
  if (state_ == State::kLinuxFunctionKey) {
    if (byte >= 'A' && byte <= 'E') PushKey(kF1 + byte - 'A', 0);
    state_ = State::kGround;
    return true;
  }
  if (state_ == State::kControlSequence && byte == '[' && parameter_count_ == 0 && !unusual_) {
    state_ = State::kLinuxFunctionKey;
    return true;
  }
  if (byte >= '0' && byte <= '9') {
    if (parameter_count_ == 0) parameter_count_ = 1;
    if (parameter_count_ <= kMaxParameters) {
      int& value = parameters_[parameter_count_ - 1];
      value = value * 10 + (byte - '0');
      if (value > kParameterLimit) value = kParameterLimit;
    }
  } else if (byte == ';') {
    if (parameter_count_ == 0) parameter_count_ = 1;
    if (parameter_count_ <= kMaxParameters) ++parameter_count_;
  } else if (byte == '$' && state_ == State::kControlSequence) {
    FinishControlSequence(byte);  // rxvt ends its Shift keys with $, an intermediate byte elsewhere
  } else if (byte < 0x40) {
    unusual_ = true;  // private markers, sub-parameters and intermediates: not from a key
  } else if (state_ == State::kControlSequence) {
    FinishControlSequence(byte);
  } else {
    FinishSingleShift(byte);
  }
  return true;
}

int KeyDecoder::Parameter(int index, int fallback) const {
  int given = parameter_count_ < kMaxParameters ? parameter_count_ : kMaxParameters;
  return index < given ? parameters_[index] : fallback;
}

int KeyDecoder::ModifierParameter() const {
  // xterm puts the modifier second (ESC [1;5D); older terminals put it alone (ESC [5D).
  return parameter_count_ >= 2 ? Parameter(1, 1) : Parameter(0, 1);
}

void KeyDecoder::FinishControlSequence(std::uint8_t final) {
  state_ = State::kGround;
  if (unusual_) return;
  if (final == '~' || final == '^' || final == '@' || final == '$') {
    TildeKey tilde = TildeCode(Parameter(0, 0));
    if (tilde.key == kNoKey) return;
    // rxvt says Ctrl with ^, Ctrl-Shift with @ and Shift with $ in place of ~.
    int held = final == '^'   ? kCtrl
               : final == '@' ? kCtrl | kShift
               : final == '$' ? kShift
                              : HeldModifiers(Parameter(1, 1));
    PushKey(tilde.key, tilde.shifted ? held | kShift : held);
  } else if (final == 'Z') {
    Push(kExtended, 15);  // Shift-Tab
  } else if (Key arrow = RxvtArrow(final); arrow != kNoKey) {
    PushKey(arrow, kShift);
  } else if (Key key = LetterKey(final); key != kNoKey) {
    PushKey(key, HeldModifiers(ModifierParameter()));
  }
}

void KeyDecoder::FinishSingleShift(std::uint8_t final) {
  state_ = State::kGround;
  if (unusual_) return;
  if (Key key = LetterKey(final); key != kNoKey) {
    PushKey(key, HeldModifiers(ModifierParameter()));
  } else if (Key arrow = RxvtArrow(final); arrow != kNoKey) {
    PushKey(arrow, kCtrl);
  } else if (final == 'M') {
    Push(kCharacter, '\r');  // keypad Enter
  } else if (final == 'I') {
    Push(kCharacter, '\t');
  } else if (final >= 'j' && final <= 'y') {
    Push(kCharacter, "*+,-./0123456789"[final - 'j']);  // keypad in application mode
  } else if (final == 'X') {
    Push(kCharacter, '=');
  }
}

void KeyDecoder::PushKey(int key, int held) {
  const Scans& scans = kScans[key];
  // The PC keyboard gives Alt precedence over Ctrl, and Ctrl over Shift.
  if (held & (kAlt | kMeta))
    Push(kExtended, scans.alt);
  else if (held & kCtrl)
    Push(kExtended, scans.ctrl);
  else if (held & kShift)
    Push(kExtended, scans.shift);
  else
    Push(kExtended, scans.plain);
}

bool KeyDecoder::TakeUtf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    state_ = State::kGround;  // a broken character is dropped; the byte counts on its own
    return false;
  }
  character_ = character_ << 6 | (byte & 0x3F);
  if (--continuation_bytes_ > 0) return true;
  state_ = State::kGround;
  bool valid = character_ >= smallest_ && character_ <= 0x10FFFF && (character_ < 0xD800 || character_ > 0xDFFF);
  if (valid)
    if (auto cp437 = UnicodeToCp437High(character_)) Push(kCharacter, *cp437);
  return true;
}

}  // namespace vinta::machine
