// Feeds arbitrary bytes to the text reader, with the reads chosen by the input
// itself: the first byte says how many of the following bytes are a script of
// reads (line, item, number, rest of line), the rest is the file.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "machine/number_value.h"
#include "machine/text_reader.h"
#include "support/memory_bytes.h"

using vinta::fuzzing::Check;

namespace {

constexpr std::size_t kMaxScript = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vinta::machine::ReadStatus;
  using vinta::machine::TextReader;
  if (size == 0) return 0;
  const std::size_t script_size = std::min<std::size_t>(data[0] % (kMaxScript + 1), size - 1);
  const std::uint8_t* script = data + 1;
  const std::uint8_t* file = script + script_size;
  const std::size_t file_size = size - 1 - script_size;

  vinta::testing::MemoryBytes source(std::string(reinterpret_cast<const char*>(file), file_size));
  TextReader reader(source);
  std::string text;
  ReadStatus status = ReadStatus::kOk;
  // Every read takes a byte, or ends the line that a comma left open, or ends:
  // so the end comes within one read more than there are bytes.
  const std::size_t max_reads = file_size + 2;
  for (std::size_t read = 0; read < max_reads && status != ReadStatus::kEnd; ++read) {
    const int choice = script_size == 0 ? read % 3 : script[read % script_size] % 3;
    switch (choice) {
      case 0:
        status = reader.ReadLine(text);
        break;
      case 1:
        status = reader.ReadItem(text);
        break;
      default:
        status = reader.ReadRestOfLine(text);
        break;
    }
    Check(status != ReadStatus::kIoError);
    Check(text.size() <= TextReader::kLineCap);
    Check(status != ReadStatus::kEnd || reader.AtEnd());
  }
  Check(status == ReadStatus::kEnd);

  const std::string_view as_text(reinterpret_cast<const char*>(file), file_size);
  std::int16_t rounded = 0;
  vinta::machine::RoundToInt16(vinta::machine::NumberValue(as_text), rounded);
  return 0;
}
