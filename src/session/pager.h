// The paging of one listing: made where the listing starts and gone when it ends.
// While it lives, every line the caller's terminal sends is counted on its page,
// and a full page asks the More prompt, whose answer the listing reads here.
#pragma once

#include <string>

namespace vinta::session {

class CallerTerminal;

enum class PageKind {
  kScreen,   // 21 lines; the More prompt stands on a line of its own
  kListing,  // 23 lines; the More prompt is erased once answered
};

class Pager {
 public:
  Pager(CallerTerminal& terminal, PageKind kind);
  ~Pager();
  Pager(const Pager&) = delete;
  Pager& operator=(const Pager&) = delete;

  // The caller answered N (or anything holding NO) at the last More prompt.
  bool Stopped() const { return stopped_; }
  // A More prompt was answered, but with NS, since the page began.
  bool PageTurned() const { return turned_; }
  // A new page begins with lines_shown lines of it on the screen.
  void PageBegins(int lines_shown);
  // The line just sent stays open: it is not counted.
  void Uncount() { --lines_; }

 private:
  friend class CallerTerminal;

  // Counts a line sent; true when the page is full and the More prompt is due.
  bool CountLine();
  // The caller typed a line: a page's count starts again.
  void InputTaken() { lines_ = 0; }
  bool Listing() const { return kind_ == PageKind::kListing; }
  // The More prompt's text; a listing's page starts with the prompt itself.
  std::string MorePromptText();
  // NS pages no more and turns no page; N stops the listing.
  void TakeAnswer(const std::string& answer);

  CallerTerminal& terminal_;
  Pager* outer_;
  PageKind kind_;
  int lines_ = 0;
  bool paging_ = true;
  bool stopped_ = false;
  bool turned_ = false;
};

}  // namespace vinta::session
