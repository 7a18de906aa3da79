/*
 * Writes a list as one page: AppendHead gives the policy, style, heading, filter box and table
 * titles, AppendBoard a row of six cells, and AppendTail the script that works on the finished
 * table. The calls belong in that order, since the first opens the table body that the last
 * closes. Every text of a board passes through AppendHtmlText on its way into a cell, while fixed
 * texts and the heading, which the constructor has escaped, are appended as they are. The script
 * relies on the ids, attributes and cell order written here.
 */
#include "lists/html_export.h"

#include <optional>

namespace vinta::lists {

// Kept as they are, byte for byte: the policy's hashes are of these texts (openssl
// dgst -sha256 -binary | base64), and a browser runs neither when one differs.
const std::string_view kPageStyle = R"css(
body{font-family:sans-serif;margin:1em;color:#111;background:#fff}
table{border-collapse:collapse;width:100%}
th,td{border-bottom:1px solid #ccc;padding:.25em .5em;text-align:left;vertical-align:top}
th button{font:inherit;font-weight:bold;border:0;background:none;cursor:pointer;padding:0}
th[aria-sort=ascending] button::after{content:" \25B2"}
th[aria-sort=descending] button::after{content:" \25BC"}
.answered{color:#060}.silent{color:#a00}.untried{color:#555}
)css";
// The line breaks at both ends of the raw string count in the hash, since AppendHead puts the text
// between the style tags with nothing added. The same goes for the script in AppendTail.
const std::string_view kPageStyleHash = "91NvGLjtG7906KbtUepY/3j0Bd0KEC2sY2hfjfwTeyQ=";

// The rows are taken once, in the list's order, and each sorting starts from a copy of that order,
// not from the last sorting. A cell's data-key is its sort key if it has one, else its text in
// lower case; keys compare as strings. The first click on a title sorts upwards, as sorted names
// another column, and the next one downwards. The filter looks at the text of the whole row, so
// "silent" also finds boards by their status. The fragment only fills in the filter box; the call
// of narrow at the end applies it and writes the first count.
const std::string_view kPageScript = R"js(
(function () {
  "use strict";
  var table = document.getElementById("boards");
  var body = table.tBodies[0];
  var titles = table.tHead.rows[0].cells;
  var filter = document.getElementById("filter");
  var shown = document.getElementById("shown");
  var rows = Array.prototype.slice.call(body.rows);
  var sorted = { column: -1, descending: false };

  function key(row, column) {
    var cell = row.cells[column];
    var given = cell.getAttribute("data-key");
    return given !== null ? given : cell.textContent.toLowerCase();
  }

  function sortBy(column, descending) {
    var order = rows.slice().sort(function (a, b) {
      var first = key(a, column), second = key(b, column);
      var compared = first < second ? -1 : first > second ? 1 : 0;
      return descending ? -compared : compared;
    });
    order.forEach(function (row) { body.appendChild(row); });
    for (var at = 0; at < titles.length; ++at) titles[at].removeAttribute("aria-sort");
    titles[column].setAttribute("aria-sort", descending ? "descending" : "ascending");
    sorted = { column: column, descending: descending };
  }

  function narrow(text) {
    var wanted = text.toLowerCase(), count = 0;
    rows.forEach(function (row) {
      row.hidden = row.textContent.toLowerCase().indexOf(wanted) < 0;
      if (!row.hidden) ++count;
    });
    shown.textContent = count + " of " + rows.length + " boards shown";
  }

  function columnNamed(name) {
    for (var at = 0; at < titles.length; ++at)
      if (titles[at].getAttribute("data-sort") === name) return at;
    return -1;
  }

  Array.prototype.forEach.call(titles, function (title, column) {
    var button = title.querySelector("button");
    if (!button) return;
    button.addEventListener("click", function () {
      sortBy(column, sorted.column === column && !sorted.descending);
    });
  });
  filter.addEventListener("input", function () { narrow(filter.value); });

  // A link may ask for a sorting and a filter: #sort=name, #sort=-answered, &filter=TEXT.
  location.hash.replace(/^#/, "").split("&").forEach(function (part) {
    var equals = part.indexOf("="), name = part.slice(0, equals);
    var value = decodeURIComponent(part.slice(equals + 1));
    if (name === "sort") {
      var column = columnNamed(value.replace(/^-/, ""));
      if (column >= 0) sortBy(column, value.charAt(0) === "-");
    } else if (name === "filter") {
      filter.value = value;
    }
  });
  narrow(filter.value);
})();
)js";
const std::string_view kPageScriptHash = "Tfp81YAvBgdcU6nZdw7TkxWR2vNCl+BqNyliXn6Lkhk=";

namespace {

// The script matches titles to cells by position, so this order has to be the one in which
// AppendBoard writes its cells. A data-sort value is the name that a fragment's sort takes; a
// title without a button cannot be clicked to sort.
constexpr std::string_view kTableHead =
    "<thead><tr><th>Status</th>"
    "<th data-sort=\"name\"><button type=\"button\">Name</button></th>"
    "<th>Telnet</th>"
    "<th data-sort=\"location\"><button type=\"button\">Location</button></th>"
    "<th data-sort=\"software\"><button type=\"button\">Software</button></th>"
    "<th data-sort=\"answered\"><button type=\"button\">Last answered</button></th></tr></thead>\n";

// These cells are markup and UTF-8 already, so they go around AppendHtmlText, which would escape
// their tags and take their glyphs for CP437.
std::string_view StatusCell(char status) {
  if (status == kAnsweredMark) return "<td class=\"answered\">\u2714 answered</td>";
  if (status == kSilentMark) return "<td class=\"silent\">\u2718 silent</td>";
  return "<td class=\"untried\">\u2013 not tried</td>";
}

// A byte added here without a case of its own in AppendReference becomes a blank there, as the
// control bytes and 0x7F do.
constexpr SpecialBytes kHtmlSpecial = SpecialBytesWhere([](char byte) {
  return byte == '&' || byte == '<' || byte == '>' || byte == '"' || byte == '\'' ||
         static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
});

void AppendReference(std::string& text, char byte) {
  switch (byte) {
    case '&': text.append("&amp;"); break;
    case '<': text.append("&lt;"); break;
    case '>': text.append("&gt;"); break;
    case '"': text.append("&quot;"); break;
    case '\'': text.append("&#39;"); break;
    default: text += ' ';
  }
}

// The mark goes in unescaped, so it has to be plain text without markup; only cp437 may come from
// the list.
void AppendCell(std::string& text, std::string_view mark, std::string_view cp437) {
  text.append("<td>").append(mark);
  AppendHtmlText(text, cp437);
  text.append("</td>");
}

// A link only for an address that is a host:port by the address rule: nothing
// else of the list ever becomes a URL.
void AppendAddressCell(std::string& text, const DetailsView& board) {
  if (IsHostPort(board.telnet)) {
    text.append("<td><a href=\"telnet://");
    AppendHtmlText(text, board.telnet);
    text.append("\">");
    AppendHtmlText(text, board.telnet);
    text.append("</a></td>");
  } else if (!board.telnet.empty()) {
    // A telnet text that is no host:port is still shown, but as text. SSH and RLogin count only
    // when telnet is empty, so a board with both telnet and SSH shows just the first.
    AppendCell(text, "", board.telnet);
  } else if (!board.ssh.empty()) {
    AppendCell(text, kSshMark, board.ssh);
  } else {
    AppendCell(text, kRloginMark, board.rlogin);
  }
}

// The date sorts by its key, which is empty for a board that never answered.
void AppendAnsweredCell(std::string& text, const DetailsView& board) {
  // Dates such as 2026-06-15 sort by time when compared as text, and the empty key comes before
  // them all. Without the key the word "never" would be compared instead and land after every
  // date.
  text.append("<td data-key=\"");
  AppendHtmlText(text, board.answered);
  text.append("\">");
  if (board.answered.empty()) {
    text.append("never");
  } else {
    AppendHtmlText(text, board.answered);
  }
  text.append("</td>");
}

}  // namespace

void AppendHtmlText(std::string& text, std::string_view cp437) {
  AppendUtf8Escaped(text, cp437, kHtmlSpecial, AppendReference);
}

std::string HtmlText(std::string_view cp437) {
  std::string text;
  AppendHtmlText(text, cp437);
  return text;
}

HtmlForm::HtmlForm(std::string_view title) : heading_(HtmlText(title)) {}

void HtmlForm::AppendHead(std::string& text, std::size_t boards) const {
  // The policy stands ahead of the style and the script because a policy in a meta element does
  // not govern what comes before it.
  text.append(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'sha256-");
  text.append(kPageStyleHash).append("'; script-src 'sha256-").append(kPageScriptHash);
  text.append("'; base-uri 'none'; form-action 'none'\">\n");
  text.append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  text.append("<title>").append(heading_).append("</title>\n<style>").append(kPageStyle).append("</style>\n</head>\n");
  text.append("<body>\n<h1>").append(heading_).append("</h1>\n<p>");
  AppendNumber(text, static_cast<std::int64_t>(boards));
  text.append(boards == 1 ? " board" : " boards");
  // The script looks up the ids filter, shown and boards, so a change here needs the same change
  // there. The span stays empty until narrow fills it.
  text.append(". <label>Filter: <input id=\"filter\" type=\"search\"></label> <span id=\"shown\"></span></p>\n");
  text.append("<table id=\"boards\">\n").append(kTableHead).append("<tbody>\n");
}

void HtmlForm::AppendBoard(std::string& text, const ExportedView& board, std::size_t /*index*/) const {
  const DetailsView& details = board.details;
  text.append("<tr>").append(StatusCell(board.status));
  AppendCell(text, "", details.name);
  AppendAddressCell(text, details);
  AppendCell(text, "", details.location);
  AppendCell(text, "", details.software);
  AppendAnsweredCell(text, details);
  text.append("</tr>\n");
}

void HtmlForm::AppendTail(std::string& text, std::size_t /*boards*/) const {
  // The script runs as soon as the browser reaches it, so it has to follow the table and the
  // filter box that its first lines look up.
  text.append("</tbody>\n</table>\n<script>").append(kPageScript).append("</script>\n</body>\n</html>\n");
}

}  // namespace vinta::lists
