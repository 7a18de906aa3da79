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
const std::string_view kPageStyleHash = "91NvGLjtG7906KbtUepY/3j0Bd0KEC2sY2hfjfwTeyQ=";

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

constexpr std::string_view kTableHead =
    "<thead><tr><th>Status</th>"
    "<th data-sort=\"name\"><button type=\"button\">Name</button></th>"
    "<th>Telnet</th>"
    "<th data-sort=\"location\"><button type=\"button\">Location</button></th>"
    "<th data-sort=\"software\"><button type=\"button\">Software</button></th>"
    "<th data-sort=\"answered\"><button type=\"button\">Last answered</button></th></tr></thead>\n";

std::string StatusCell(char status) {
  if (status == kAnsweredMark) return "<td class=\"answered\">\u2714 answered</td>";
  if (status == kSilentMark) return "<td class=\"silent\">\u2718 silent</td>";
  return "<td class=\"untried\">\u2013 not tried</td>";
}

// A link only for an address that is a host:port by the address rule: nothing
// else of the list ever becomes a URL.
std::string AddressCell(const BoardDetails& board) {
  if (HostPortOf(board.telnet))
    return "<td><a href=\"telnet://" + HtmlText(board.telnet) + "\">" + HtmlText(board.telnet) + "</a></td>";
  if (!board.telnet.empty()) return "<td>" + HtmlText(board.telnet) + "</td>";
  if (!board.ssh.empty()) return "<td>" + HtmlText(std::string(kSshMark) + board.ssh) + "</td>";
  return "<td>" + HtmlText(std::string(kRloginMark) + board.rlogin) + "</td>";
}

// The date sorts by its key, which is empty for a board that never answered.
std::string AnsweredCell(const BoardDetails& board) {
  const std::string date = HtmlText(board.answered);
  return "<td data-key=\"" + date + "\">" + (date.empty() ? "never" : date) + "</td>";
}

void AppendRow(std::string& page, const ExportedBoard& board) {
  const BoardDetails& details = board.details;
  page.append("<tr>")
      .append(StatusCell(board.status))
      .append("<td>")
      .append(HtmlText(details.name))
      .append("</td>")
      .append(AddressCell(details))
      .append("<td>")
      .append(HtmlText(details.location))
      .append("</td><td>")
      .append(HtmlText(details.software))
      .append("</td>")
      .append(AnsweredCell(details))
      .append("</tr>\n");
}

std::string PageHead(const std::string& title) {
  std::string head =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'sha256-";
  head.append(kPageStyleHash).append("'; script-src 'sha256-").append(kPageScriptHash);
  head.append("'; base-uri 'none'; form-action 'none'\">\n");
  head.append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  head.append("<title>").append(title).append("</title>\n<style>").append(kPageStyle).append("</style>\n</head>\n");
  return head;
}

}  // namespace

std::string HtmlText(std::string_view cp437) {
  std::string text;
  for (char byte : Utf8Of(cp437)) {
    switch (byte) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      case '\'': text += "&#39;"; break;
      default: text += static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F ? ' ' : byte;
    }
  }
  return text;
}

std::string HtmlExport(ExportedBoards boards, std::string_view title) {
  const std::string heading = HtmlText(title);
  std::string page = PageHead(heading);
  page.append("<body>\n<h1>").append(heading).append("</h1>\n<p>").append(std::to_string(boards.size()));
  page.append(boards.size() == 1 ? " board" : " boards");
  page.append(". <label>Filter: <input id=\"filter\" type=\"search\"></label> <span id=\"shown\"></span></p>\n");
  page.append("<table id=\"boards\">\n").append(kTableHead).append("<tbody>\n");
  for (const ExportedBoard& board : boards) AppendRow(page, board);
  page.append("</tbody>\n</table>\n<script>").append(kPageScript).append("</script>\n</body>\n</html>\n");
  return page;
}

}  // namespace vinta::lists
