/*
 * Turns session outputs into readable text, keeps them as one file per output in a directory, and
 * reports how two sets differ. Differences walks the recorded set first for files that are gone or
 * changed, then the actual set for new ones. For a changed file, FileDifference finds the first
 * differing offset and Around quotes both sides there through Escaped. Files are read and written
 * in binary mode, so CR and LF survive the round trip.
 */
#include "transcripts/recording.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vinta::testing {

namespace fs = std::filesystem;

std::string Escaped(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    // Where char is signed, 0xe9 would be negative and print as ffffffe9; unsigned, it gives \xe9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\n') {
      text += "\\n\n";
    } else if (byte >= 0x20 && byte < 0x7f) {
      text += c;
    } else {
      // Room for the backslash, the x, two digits and the closing NUL.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      text += hex;
    }
  }
  return text;
}

void ReplaceAll(std::string& text, const std::string& actual, const std::string& placeholder) {
  // An empty string is found at every position, so the loop below would never end.
  if (actual.empty()) return;
  // The search resumes after the inserted placeholder, so a placeholder that contains actual isn't
  // replaced again.
  for (std::size_t at = text.find(actual); at != std::string::npos; at = text.find(actual, at + placeholder.size()))
    text.replace(at, actual.size(), placeholder);
}

Outputs ReadRecordings(const std::string& directory) {
  Outputs recorded;
  // A case not yet recorded gives an empty map, and Differences then lists each of its outputs as
  // new.
  if (!fs::is_directory(directory)) return recorded;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    recorded[entry.path().filename().string()] = bytes.str();
  }
  return recorded;
}

void WriteRecordings(const std::string& directory, const Outputs& outputs) {
  // Clears the whole directory first, so an output the case no longer makes leaves no old file
  // behind. Pass only a directory that holds nothing else.
  fs::remove_all(directory);
  fs::create_directories(directory);
  for (const auto& [name, bytes] : outputs) {
    std::ofstream out(fs::path(directory) / name, std::ios::binary);
    out << bytes;
  }
}

namespace {

std::string Around(const std::string& bytes, std::size_t offset) {
  constexpr std::size_t kContext = 40;
  // Stops at the start of the file: offset 100 quotes from 60, offset 10 from 0.
  const std::size_t from = offset > kContext ? offset - kContext : 0;
  return Escaped(bytes.substr(from, offset - from)) + "<<HERE>>" + Escaped(bytes.substr(offset, kContext));
}

std::string FileDifference(const std::string& name, const std::string& recorded, const std::string& actual) {
  // Stops at the end of the shorter side, so "abc" against "abcd" differs at 3. The offset is
  // never past either end, which the substr calls in Around rely on.
  const auto [at, unused] = std::mismatch(recorded.begin(), recorded.end(), actual.begin(), actual.end());
  const auto offset = static_cast<std::size_t>(at - recorded.begin());
  return name + ": first difference at offset " + std::to_string(offset) + " (recorded " +
         std::to_string(recorded.size()) + " bytes, now " + std::to_string(actual.size()) +
         ")\n  recorded: " + Around(recorded, offset) + "\n  now:      " + Around(actual, offset) + "\n";
}

}  // namespace

std::string Differences(const Outputs& recorded, const Outputs& actual) {
  std::string differences;
  for (const auto& [name, bytes] : recorded) {
    auto now = actual.find(name);
    if (now == actual.end()) {
      differences += name + ": recorded, but the session no longer writes it\n";
    } else if (now->second != bytes) {
      differences += FileDifference(name, bytes, now->second);
    }
  }
  for (const auto& [name, bytes] : actual)
    if (!recorded.contains(name)) differences += name + ": new, never recorded\n";
  return differences;
}

}  // namespace vinta::testing
