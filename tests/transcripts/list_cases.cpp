// The list catalog and the searches of the demo's lists, the symbols and info
// files, and the advertisements.
#include "support/board_lists.h"
#include "transcripts/transcript_cases.h"

namespace vinta::testing {
namespace {

// A remote caller in colour past the prelude, who gives the answers and then quits.
TranscriptCase Answering(const std::string& name, std::initializer_list<std::string> answers) {
  // The answers are copied into a vector because an initializer_list doesn't own its strings, and
  // the lambda plays them only after this function has returned.
  std::vector<std::string> all(answers);
  return {name, [all](TranscriptSession& t) {
            t.RemoteCaller();
            t.Enter("");
            for (const std::string& answer : all) t.Enter(answer);
            t.Run();
          }};
}

}  // namespace

// Each string is one line typed by the caller, and "" is a bare Enter: {"S", "9", "1", "Q", "Q"}
// goes out as S, 9, 1, Q and Q, each with its CR. A name is also a recordings folder, so renaming
// a case means moving its folder too.
std::vector<TranscriptCase> ListCases() {
  return {
      Answering("catalog_and_plain_list", {"S", "3", "", "", "Q", "Q"}),
      Answering("catalog_number_not_shown", {"S", "9", "1", "Q", "Q"}),
      Answering("area_search_more_yes", {"S", "1", "A", "212", "Y", "Y", "", "Q", "Q"}),
      Answering("area_search_more_no", {"S", "1", "A", "609", "N", "Q", "Q"}),
      Answering("area_search_non_stop", {"S", "1", "A", "609", "NS", "", "Q", "Q"}),
      Answering("area_search_none_found", {"S", "1", "A", "999", "", "Q", "Q"}),
      Answering("state_search", {"S", "1", "S", "NY", "Y", "Y", "", "Q", "Q"}),
      Answering("text_search", {"S", "1", "T", "lighthouse", "E", "Q", "Q"}),
      Answering("list_without_state_column", {"S", "2", "S", "A", "201", "", "T", "swamp", "", "Q", "Q"}),
      Answering("symbols_and_info", {"S", "1", "E", "", "M", "", "Q", "Q"}),
      Answering("choose_another_list", {"S", "1", "C", "2", "A", "201", "", "Q", "Q"}),
      Answering("advertisements", {"V", "1", "", "", "2", "", "Q", "Q"}),
      Answering("advertisements_in_mono", {"C", "V", "1", "", "", "Q", "Q"}),
      {"list_file_missing",
       [](TranscriptSession& t) {
         // Adds one line to the catalog already copied from the demo, so the other entries stay.
         // The case itself writes no GONE.LST.
         t.scenario.WriteFile("VINTA.BBS", t.scenario.ReadFile("VINTA.BBS") +
                                               CatalogLine("33", "46", "GONE.LST", "A list that is gone"));
         // Answering isn't used here, so the first "" below is the Enter that it would have sent.
         t.RemoteCaller();
         t.Answers({"", "S", "4", "", "Q", "Q"});
         t.Run();
       }},
  };
}

}  // namespace vinta::testing
