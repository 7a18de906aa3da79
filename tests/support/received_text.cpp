/*
 * Finds a marker in the text after the consumed position, calling the supplied reader for more
 * until the marker arrives, time runs out or the reader gives up.
 */
#include "support/received_text.h"

#include "support/child_process.h"

namespace vinta::testing {

bool ReceivedText::WaitFor(std::string_view marker, double timeout_seconds, const ReadMore& read_more) {
  double deadline = MonotonicSeconds() + timeout_seconds;
  for (;;) {
    std::size_t at = text_.find(marker, consumed_);
    if (at != std::string::npos) {
      consumed_ = at + marker.size();
      return true;
    }
    double left = deadline - MonotonicSeconds();
    if (left <= 0 || !read_more(text_, left)) return false;
  }
}

}  // namespace vinta::testing
