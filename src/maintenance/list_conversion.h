// The list conversion utility of the maintenance menu: asks for a raw list, the
// column of its area codes and the name of the searchable list, and converts.
#pragma once

#include <string>

#include "maintenance/screen.h"

namespace vinta::maintenance {

// Runs the utility until a conversion is complete or a question is left empty.
void ConvertLists(Screen& screen);

// The name that a raw list is moved aside to before it is converted into its own
// name: the file name cut before its first "." (the directories keep theirs),
// then ".OLD".
std::string OldListName(const std::string& name);

}  // namespace vinta::maintenance
