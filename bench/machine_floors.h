// The machine's own figures that the door is measured against: cat reading the same
// file in its large blocks, grep counting in the same records as lines. Each is run
// as a program of its own, without a shell.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "paired_runs.h"

extern char** environ;

namespace vinta::bench {

// Runs a program with its output into a file and waits for it: its exit code (-1
// when it could not run or was killed), its rusage in usage.
inline int Run(std::vector<std::string> arguments, const std::string& output, rusage* usage = nullptr) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage ignored{};
  wait4(child, &status, 0, usage != nullptr ? usage : &ignored);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The seconds a program takes, from its start to its end; the benchmark ends when
// it fails (grep's 1, nothing found, is no failure).
inline double SecondsOfRun(const std::vector<std::string>& arguments, const std::string& output) {
  const auto start = std::chrono::steady_clock::now();
  const int code = Run(arguments, output);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (code != 0 && !(code == 1 && arguments[0] == "grep")) {
    std::fprintf(stderr, "%s failed (%d)\n", arguments[0].c_str(), code);
    std::exit(1);
  }
  return seconds;
}

// cat reading the file to /dev/null.
inline double CatSeconds(const std::string& path) { return SecondsOfRun({"cat", path}, "/dev/null"); }

// A command of the door's that writes the file output, against cat copying input into
// a file of dir: both pay for writing a file, and each starts on none of its own.
inline Ratios AgainstCatIntoFile(const std::vector<std::string>& command, const std::string& output,
                                 const std::string& input, const std::string& dir) {
  auto door = [&] {
    std::filesystem::remove(output);
    return SecondsOfRun(command, "/dev/null");
  };
  auto cat = [&] {
    std::filesystem::remove(dir + "/CAT.TXT");
    return SecondsOfRun({"cat", input}, dir + "/CAT.TXT");
  };
  return AlternatePairs(door, cat);
}

}  // namespace vinta::bench
