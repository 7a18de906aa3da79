// An internet list written as one static web page in UTF-8 that needs nothing
// from elsewhere: a table of every board, in the list's order, with its status as
// a symbol and a word, its name, its telnet:// link, location, software and the
// date it last answered. Its own inline script sorts the table by a click on the
// title of the name, location, software or last answered column (again: the
// other way) and narrows it to the rows that hold the text of the filter box; a
// fragment asks for the same on opening (#sort=name, #sort=-answered,
// &filter=TEXT). The page's Content-Security-Policy allows its own style and
// script alone, by their hashes, and nothing from anywhere. Every text of the
// list is escaped, so that no board's name is ever markup.
#pragma once

#include <string>
#include <string_view>

#include "lists/export_form.h"

namespace vinta::lists {

// The page, its title and heading the given text (CP437, as the list's).
class HtmlForm final : public ExportForm {
 public:
  explicit HtmlForm(std::string_view title);
  void AppendHead(std::string& text, std::size_t boards) const override;
  void AppendBoard(std::string& text, const ExportedView& board, std::size_t index) const override;
  void AppendTail(std::string& text, std::size_t boards) const override;

 private:
  std::string heading_;  // the title as the page's text
};

// The text in UTF-8 with & < > " ' as character references, safe in an element and
// in a quoted attribute; a control character becomes a blank.
void AppendHtmlText(std::string& text, std::string_view cp437);
std::string HtmlText(std::string_view cp437);

// The page's inline script and style, and their SHA-256 (base64) as its policy names them.
extern const std::string_view kPageScript;
extern const std::string_view kPageStyle;
extern const std::string_view kPageScriptHash;
extern const std::string_view kPageStyleHash;

}  // namespace vinta::lists
