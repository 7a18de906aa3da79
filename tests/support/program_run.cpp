/*
 * Runs a program through the shell in two steps: StartProgram opens the pipe, and FinishProgram
 * drains it, reaps the shell and collects err.txt from the same directory.
 */
#include "support/program_run.h"

#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace vinta::testing {

FILE* StartProgram(const std::string& binary, const std::string& dir, const std::string& arguments) {
  const std::string command = "cd '" + dir + "' && " + binary + " " + arguments + " 2>err.txt";
  return popen(command.c_str(), "r");
}

ProgramRun FinishProgram(FILE* pipe, const std::string& dir) {
  ProgramRun run;
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Reading goes on to end of file before pclose, since closing sooner could break the program's
  // pipe.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, got);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read only after pclose, when the program has finished writing it.
  std::ifstream err(dir + "/err.txt", std::ios::binary);
  std::ostringstream text;
  text << err.rdbuf();
  run.err = text.str();
  return run;
}

}  // namespace vinta::testing
