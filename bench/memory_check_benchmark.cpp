// Measures the author library's check in memory, from the author's bytes to the diagnostics, as
// the studio page and the language server run it on every change: on the shipped scenario and
// on the generated 1,000,000 m scenario. Runs each check several times and prints the median
// and the fastest wall time. It measures; it is no test.
//
//   bench_memory_check SHIPPED_FOLDER GENERATOR WORK_FOLDER [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "author/check.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "bench_memory_check: %s\n", why.c_str());
  std::exit(1);
}

std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

scenario::author::CheckInput input_of(const fs::path& folder) {
  scenario::author::CheckInput input;
  input.compile.route = {"route.txt", read_whole(folder / "route.txt")};
  input.compile.train = {"train.txt", read_whole(folder / "train.txt")};
  input.compile.identity = scenario::author::placeholder_identity();
  return input;
}

// The median and the fastest of `runs` checks, in milliseconds.
void measure(const char* what, const scenario::author::CheckInput& input, int runs) {
  std::vector<double> ms;
  std::size_t diagnostics = 0;
  for (int k = 0; k < runs; ++k) {
    const auto start = std::chrono::steady_clock::now();
    const scenario::author::CheckResult result = scenario::author::check_scenario(input);
    const auto end = std::chrono::steady_clock::now();
    diagnostics = result.diagnostics.size();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s median %8.3f ms  fastest %8.3f ms  (%d runs, %zu diagnostics)\n", what,
              ms[ms.size() / 2], ms.front(), runs, diagnostics);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) fail("usage: bench_memory_check SHIPPED_FOLDER GENERATOR WORK_FOLDER [RUNS]");
  const int runs = argc > 4 ? std::atoi(argv[4]) : 21;
  if (runs < 1) fail("RUNS must be at least 1");
  const fs::path work = argv[3];
  fs::create_directories(work);
  const std::string generate =
      std::string("'") + argv[2] + "' 1000000 '" + (work / "long").string() + "'";
  fs::create_directories(work / "long");
  if (const int status = std::system(generate.c_str()); status != 0) {
    fail("the generator failed");
  }
  measure("shipped scenario", input_of(argv[1]), runs);
  measure("generated 1,000,000 m scenario", input_of(work / "long"), runs);
  return 0;
}
