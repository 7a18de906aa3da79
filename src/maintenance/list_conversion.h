// The list conversion utility of the maintenance menu: asks for a raw list, the
// column of its area codes and the name of the searchable list, and converts.
#pragma once

#include <string>

#include "maintenance/screen.h"
#include "session/jump.h"

namespace vinta::maintenance {

// Runs the utility until a conversion is complete or a question is left empty.
void ConvertLists(Screen& screen);

// The name that a raw list is moved aside to before it is converted into its own
// name: the file name cut before its first "." (the directories keep theirs),
// then ".OLD".
std::string OldListName(const std::string& name);

// The local notice for a failure of the conversion's own steps, after which the
// utility starts again from its first question; empty for any other failure.
std::string ConversionNotice(const session::Failure& failure);

}  // namespace vinta::maintenance
