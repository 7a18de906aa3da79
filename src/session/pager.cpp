/*
 * Counts the lines of a page, words the More prompt and takes in its answer; pagers nest, each
 * putting back the one it replaced, so the latest made must go first.
 */
#include "session/pager.h"

#include <utility>

#include "session/caller_terminal.h"
#include "session/shared_texts.h"

namespace vinta::session {

Pager::Pager(CallerTerminal& terminal, PageKind kind)
    : terminal_(terminal), outer_(std::exchange(terminal.pager_, this)), kind_(kind) {}

Pager::~Pager() { terminal_.pager_ = outer_; }

void Pager::PageBegins(int lines_shown) {
  lines_ = lines_shown;
  turned_ = false;
}

bool Pager::CountLine() {
  const int page_length = Listing() ? 23 : 21;
  // The count goes on even after NS has turned paging off; a listing falls due on exactly its 23rd
  // line, not after it.
  return ++lines_ == page_length && paging_;
}

std::string Pager::MorePromptText() {
  std::string prompt = "More [Y]es,(N)o,(NS)? ";
  if (!Listing()) return LF + prompt;
  lines_ = 0;
  return prompt;
}

void Pager::TakeAnswer(const std::string& answer) {
  lines_ = 0;
  if (answer == "NS") {
    paging_ = false;
    stopped_ = false;
    turned_ = false;
    return;
  }
  stopped_ = answer == "N" || answer.find("NO") != std::string::npos;
  turned_ = true;
}

}  // namespace vinta::session
