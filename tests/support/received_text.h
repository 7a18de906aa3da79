// What a test's end of a door's line has received, and how far its waits for
// markers have consumed it: the pty's and the socket's peers keep one each.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vinta::testing {

class ReceivedText {
 public:
  // Appends what one read brings within seconds_left to text; false when waiting
  // on is pointless (the line is gone).
  using ReadMore = std::function<bool(std::string& text, double seconds_left)>;

  // Reads until marker has arrived (after what earlier waits consumed), or the
  // time runs out. True when found.
  bool WaitFor(std::string_view marker, double timeout_seconds, const ReadMore& read_more);
  // Everything received so far; readers that take no marker append here.
  const std::string& all() const { return text_; }
  std::string& all() { return text_; }
  // What came after the last marker found.
  std::string Unconsumed() const { return text_.substr(consumed_); }

 private:
  std::string text_;
  std::size_t consumed_ = 0;
};

}  // namespace vinta::testing
