// An export written whole into one text, the way the export command writes it a
// block at a time: for tests that compare a form's output with what they expect.
#pragma once

#include <string>

#include "lists/export_form.h"

namespace vinta::testing {

std::string ExportText(const lists::ExportForm& form, lists::ExportedBoards boards);

}  // namespace vinta::testing
