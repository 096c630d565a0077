/*
 * Helpers for tests that need compiled binary files. compile_set builds the same "compile" command
 * line the compile tests use and runs it, and compile_text first writes route and train text into
 * fixed file names under a work folder. lines_of splits tool output into lines.
 */
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "compile_command.h"
#include "support/test_support.h"
#include "tool_run.h"

namespace scenario::tool::testing {

// Compiles a route and a train file into `out` as a pack of that identity would.
inline ToolRun compile_set(const std::filesystem::path& route, const std::filesystem::path& train,
                           const std::string& line, const std::string& number,
                           const std::filesystem::path& out, bool build_profile = true) {
  std::vector<std::string> args = {"compile",      "--route", route.string(), "--train",
                                   train.string(), "--line",  line,           "--number",
                                   number,         "--out",   out.string()};
  // Appended after "--out"; the tool then writes only the table and the cells.
  if (!build_profile) args.push_back("--no-profile");
  return run_scenario(args);
}

// The same from route and train text, written into `work` first.
inline ToolRun compile_text(const std::filesystem::path& work, const std::string& route,
                            const std::string& train, const std::string& line,
                            const std::string& number, const std::filesystem::path& out) {
  // Also creates missing parent folders, and does nothing if the folder already exists.
  std::filesystem::create_directories(work);
  scenario::testing::write_file(work / "route.txt", route);
  scenario::testing::write_file(work / "train.txt", train);
  // Repeated calls with the same `work` overwrite route.txt and train.txt. This form always builds
  // the profile.
  return compile_set(work / "route.txt", work / "train.txt", line, number, out);
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each '\n', so a trailing newline adds no empty last line, and empty text gives
  // an empty vector. A '\r' before a '\n' stays in the line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace scenario::tool::testing
