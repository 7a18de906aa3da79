// Drives the field editor with settings, a field and keys taken from the input,
// and checks that the field keeps its width and the length stays within it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "machine/video.h"
#include "sys/field_editor.h"

using vinta::fuzzing::Check;

namespace {

// The input has no keys left: the edit in progress is abandoned.
struct OutOfKeys {};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return position_ == size_; }
  std::uint8_t Byte() {
    if (empty()) throw OutOfKeys{};
    return data_[position_++];
  }
  // 0xFF introduces an extended key's scan code; every other byte is a character.
  vinta::machine::PcKey Key() {
    std::uint8_t byte = Byte();
    if (byte != 0xFF) return {vinta::machine::KeyKind::kCharacter, byte};
    return {vinta::machine::KeyKind::kExtended, Byte()};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

bool ValidExit(int exit_code) {
  return exit_code == 13 || exit_code == 27 || exit_code == 9 || exit_code == 0 ||
         (exit_code < 0 && exit_code >= -255);
}

void EditOnce(Input& input, vinta::machine::VideoMemory& video, vinta::sys::FieldEditor& editor) {
  int width = input.Byte() % 41;
  video.set_active_page(input.Byte() % 8);
  video.SetCursor(video.active_page(), 1 + input.Byte() % 25, 1 + input.Byte() % 80);
  std::uint8_t flags = input.Byte();
  editor.EditFieldCase(flags % 3 - 1, flags & 4);
  editor.EditFieldStart(static_cast<std::int8_t>(input.Byte()), flags & 8);
  std::string fill(1, static_cast<char>(input.Byte()));
  editor.EditFieldOptions(flags & 16 ? fill : "", flags & 32, flags & 64, flags & 128, -1);
  std::string field(width, ' ');
  for (char& byte : field) byte = static_cast<char>(input.Byte());
  int length = static_cast<std::int8_t>(input.Byte());
  int classes = input.Byte();
  int must_fill = input.Byte() & 1;
  int attribute = input.Byte();
  int exit_code = 99;
  int shape_start = video.cursor_start(), shape_end = video.cursor_end();
  try {
    editor.EditField(field, length, classes, must_fill, attribute, exit_code);
  } catch (const OutOfKeys&) {
    Check(video.cursor_start() == shape_start && video.cursor_end() == shape_end);
    throw;
  }
  Check(static_cast<int>(field.size()) == width);
  Check(width == 0 || (length >= 0 && length <= width));
  Check(ValidExit(exit_code));
  Check(video.cursor_start() == shape_start && video.cursor_end() == shape_end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  vinta::machine::VideoMemory video;
  video.set_colour(size % 2 == 0);
  vinta::sys::FieldEditor editor(video, [&input] { return input.Key(); }, [] {});
  try {
    while (!input.empty()) EditOnce(input, video, editor);
  } catch (const OutOfKeys&) {
    // The input ended inside an edit: that is how every run ends.
  }
  return 0;
}
