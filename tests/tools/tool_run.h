#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tool_main.h"

namespace scenario::tool::testing {

// What one run of the `scenario` command gave: its status and its two streams.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `scenario` with `args` in this process, the streams caught.
inline ToolRun run_scenario(std::vector<std::string> args) {
  args.insert(args.begin(), "scenario");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out;
  std::ostringstream err;
  ToolRun result;
  result.status = run_tool(static_cast<int>(argv.size()), argv.data(), out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

}  // namespace scenario::tool::testing
