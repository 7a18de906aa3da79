// The real program run as a script runs it, in a directory of its own: its exit
// code and what it printed.
#pragma once

#include <cstdio>
#include <string>

namespace vinta::testing {

struct ProgramRun {
  int code = -1;  // -1 when it could not be started or a signal ended it
  std::string out;
  std::string err;
};

// Starts binary with the arguments (shell words) in dir, its standard error to
// dir/err.txt; its standard output is the pipe's. nullptr when it cannot start.
FILE* StartProgram(const std::string& binary, const std::string& dir, const std::string& arguments);

// Reads the program's output to its end and waits for it.
ProgramRun FinishProgram(FILE* pipe, const std::string& dir);

}  // namespace vinta::testing
