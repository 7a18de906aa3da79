#include "session/wrapped_text.h"

#include "session/shared_texts.h"

namespace vinta::session {
namespace {

bool IsBlank(char byte) { return byte == ' '; }
bool IsLineStart(char byte) { return byte == '\r' || byte == '\n'; }
bool TakesColumn(char byte) { return static_cast<unsigned char>(byte) >= ' '; }

// Cuts lines off the front of the text, one at a time.
class Wrapper {
 public:
  explicit Wrapper(std::string_view text) : text_(text) {}

  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    do lines.push_back(NextLine());
    while (!text_.empty());
    return lines;
  }

 private:
  // The front of the text up to the last run of blanks that leaves it within the
  // width, or the whole width when none does. A run that starts a line of the text
  // is its indent, never a cut.
  std::string NextLine() {
    std::size_t columns = 0;
    std::size_t line_start = 0;
    std::size_t cut = 0;
    for (std::size_t at = 0; at < text_.size(); ++at) {
      const char byte = text_[at];
      if (IsLineStart(byte)) {
        columns = 0;
        line_start = at + 1;
        cut = 0;
      }
      if (IsBlank(byte) && at > line_start && !IsBlank(text_[at - 1])) cut = at;
      if (!TakesColumn(byte)) continue;
      if (++columns > kTextWidth && !IsBlank(byte)) return Take(cut != 0 ? cut : at);
    }
    return Take(text_.size());
  }

  std::string Take(std::size_t length) {
    std::string line(text_.substr(0, length));
    text_.remove_prefix(length);
    while (!text_.empty() && IsBlank(text_.front())) text_.remove_prefix(1);
    return line;
  }

  std::string_view text_;
};

}  // namespace

std::vector<std::string> WrapAtWords(std::string_view text) { return Wrapper(text).Lines(); }

std::string WrappedBytes(std::string_view text) {
  std::string joined;
  for (const std::string& line : WrapAtWords(text)) {
    if (!joined.empty()) joined += CR + LF;
    joined += line;
  }
  return joined;
}

}  // namespace vinta::session
