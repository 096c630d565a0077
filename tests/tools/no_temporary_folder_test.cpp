/*
 * Checks that the check, explain, report and compile commands keep their usual status and messages
 * when TMPDIR names a folder that does not exist, and that none of them creates that folder. SetUp
 * saves TMPDIR, points it inside the test's own temporary folder and writes a good route, a good
 * train and a broken train; TearDown puts the saved value back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "compile_command.h"
#include "support/test_support.h"
#include "tool_run.h"

namespace scenario::tool {
namespace {

using scenario::testing::file_names;
using scenario::testing::TempFolder;
using scenario::testing::write_file;

// Points TMPDIR at a folder that does not exist for the test's life.
class NoTemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // getenv returns null when TMPDIR is unset; kept_ then stays empty, and TearDown unsets the
    // variable instead of setting it to an empty string.
    if (const char* previous = std::getenv("TMPDIR")) kept_ = previous;
    ::setenv("TMPDIR", (folder_ / "no such folder").c_str(), 1);
    write_file(folder_ / "route.txt", "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n");
    write_file(folder_ / "train.txt", "[generale]\n[fine]\n");
    // With this speed record, both check and compile report error 15 in the cases below.
    write_file(folder_ / "broken.txt", "[generale]\nvelocita, 20000, 30\n[fine]\n");
  }
  void TearDown() override {
    if (kept_) {
      ::setenv("TMPDIR", kept_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

  // Turns a bare file name into its full path inside the temporary folder.
  std::string path(const char* name) const { return (folder_ / name).string(); }

  TempFolder folder_;

 private:
  std::optional<std::string> kept_;
};

// The author's commands work on the texts in memory: none needs a temporary folder, so one that
// is missing changes nothing they answer.
TEST_F(NoTemporaryFolder, TheAuthorsCommandsWorkAsEver) {
  // Each case gives its arguments, the status it must end with and a piece of text standard error
  // must contain.
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* said;  // a part of standard error
  } cases[] = {
      {"a clean check",
       {"check", "--route", path("route.txt"), "--train", path("train.txt")},
       kToolSuccess,
       "no errors"},
      {"a failing check",
       {"check", "--route", path("route.txt"), "--train", path("broken.txt")},
       kToolRecordedFailure,
       "error 15"},
      {"explain", {"explain", "W06"}, kToolSuccess, ""},
      {"a report",
       {"report", "--route", path("route.txt"), "--train", path("train.txt"), "--line", "L",
        "--number", "1", "-o", path("report.html")},
       kToolSuccess,
       "wrote"},
      {"a failing compile",
       {"compile", "--route", path("route.txt"), "--train", path("broken.txt"), "--line", "L",
        "--number", "1", "--out", path("out")},
       kToolRecordedFailure,
       "error 15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::ToolRun run = testing::run_scenario(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // An empty part, as in the explain case, is found in any output, so for that case only the
    // status is really tested.
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
  // None of the commands created the folder TMPDIR points at.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "no such folder"));
}

}  // namespace
}  // namespace scenario::tool
