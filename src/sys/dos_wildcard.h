// DOS file-name patterns with * and ?.
#pragma once

#include <string_view>

namespace vinta::sys {

// True when name fits pattern as DOS matches it, without regard to case. Name and
// pattern are each split at their last dot into a base and an extension, and the
// two parts are matched apart: * fills the rest of its part (what follows it in
// that part is ignored), ? stands for one character or for nothing at the end of
// the part. So *.* fits every name and * only names without an extension.
bool DosWildcardMatch(std::string_view pattern, std::string_view name);

// True when the pattern holds * or ?.
bool HasWildcard(std::string_view pattern);

}  // namespace vinta::sys
