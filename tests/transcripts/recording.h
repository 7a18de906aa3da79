// The recorded outputs of one session, by file name (caller.bin, screen.txt,
// files.txt ...), compared with the recordings in the source tree or written there.
#pragma once

#include <map>
#include <string>

namespace vinta::testing {

using Outputs = std::map<std::string, std::string>;

// Bytes as readable text: printable ASCII as it is, a backslash doubled, CR as \r,
// LF as \n and a line break, any other byte as \xHH.
std::string Escaped(const std::string& bytes);

// Replaces every occurrence of actual (when not empty) by placeholder.
void ReplaceAll(std::string& text, const std::string& actual, const std::string& placeholder);

// The recordings of a case, read from directory (one file per output).
Outputs ReadRecordings(const std::string& directory);

// Writes the outputs as the recordings of a case, replacing whatever directory held.
void WriteRecordings(const std::string& directory, const Outputs& outputs);

// "" when actual is the recorded outputs byte for byte; else, for each file that
// differs, is missing or is new, its name and the first differing offset with a
// little context on both sides.
std::string Differences(const Outputs& recorded, const Outputs& actual);

}  // namespace vinta::testing
