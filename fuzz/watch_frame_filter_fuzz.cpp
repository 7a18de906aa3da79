// A watched door's frames, bytes of any kind, cut into frames of any size: what the
// filter lets through to the sysop's terminal is printable text, whole UTF-8
// characters outside the C1 range and whole control sequences of the screen diff's
// kinds, never a control string (OSC, DCS ...), another escape or a C1 byte; it
// passes unchanged through the filter again, and the cuts do not change it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "machine/utf8_codec.h"
#include "machine/watch_frame_filter.h"

namespace {

using vinta::fuzzing::Check;

// The length of the control sequence at the start of bytes (ESC [, parameters, one of
// the screen diff's finals); 0 when there is none.
std::size_t DrawingSequence(std::string_view bytes) {
  if (bytes.size() < 3 || bytes[1] != '[') return 0;
  std::size_t at = 2;
  while (at < bytes.size() && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';' || bytes[at] == '?')) ++at;
  if (at == bytes.size() || std::string_view("HmJhl").find(bytes[at]) == std::string_view::npos) return 0;
  return at + 1;
}

// The length of the UTF-8 character at the start of bytes; 0 when it is none or a C1 control.
std::size_t Character(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const int continuations = vinta::machine::Utf8ContinuationsAfter(lead);
  if (continuations <= 0 || bytes.size() <= static_cast<std::size_t>(continuations)) return 0;
  char32_t character = lead & (0x3Fu >> continuations);
  for (int i = 1; i <= continuations; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    if (!vinta::machine::IsUtf8Continuation(byte)) return 0;
    character = character << 6 | (byte & 0x3Fu);
  }
  if (!vinta::machine::IsUtf8Character(character, continuations + 1) || character <= 0x9F) return 0;
  return static_cast<std::size_t>(continuations) + 1;
}

bool OnlyDrawing(std::string_view shown) {
  while (!shown.empty()) {
    const auto byte = static_cast<std::uint8_t>(shown[0]);
    std::size_t length = 0;
    if (byte >= 0x20 && byte < 0x7F) {
      length = 1;
    } else if (byte == 0x1B) {
      length = DrawingSequence(shown);
    } else if (byte >= 0x80) {
      length = Character(shown);
    }
    if (length == 0) return false;
    shown.remove_prefix(length);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view frames(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string whole = vinta::machine::watch::FrameFilter().Pass(frames);
  vinta::machine::watch::FrameFilter cut;
  std::string pieces;
  // The first byte picks the length of the frames.
  const std::size_t frame = data[0] % 9 + 1;
  for (std::size_t at = 0; at < frames.size(); at += frame) pieces += cut.Pass(frames.substr(at, frame));
  Check(whole == pieces);
  Check(whole.size() <= frames.size());
  Check(OnlyDrawing(whole));
  Check(vinta::machine::watch::FrameFilter().Pass(whole) == whole);
  return 0;
}
