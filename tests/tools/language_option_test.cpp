/*
 * Runs the scenario tool's check and compile commands and checks which language their standard
 * error uses: a --lang option placed before or after the subcommand, otherwise SCENARIO_LANG,
 * LC_ALL and LANG. The fixture writes a minimal route and train into a temporary folder, and
 * check() and compile() build argument lists around those paths for run_scenario.
 * EnvironmentVariable members set or clear variables when constructed and put the old values back
 * when destroyed. Each test therefore starts from English under C.UTF-8 and leaves the process
 * environment as it found it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "compile_command.h"
#include "support/test_support.h"
#include "tool_run.h"

namespace scenario::tool {
namespace {

using scenario::testing::TempFolder;
using scenario::testing::write_file;
using testing::ToolRun;

// Sets an environment variable for the life of the object, then puts back what was there.
class EnvironmentVariable {
 public:
  // The old value is saved before setenv or unsetenv replaces it. An unset variable leaves old_
  // empty, so the destructor unsets it again instead of setting it to an empty string. A null
  // value clears the variable.
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Copying is deleted so that exactly one object restores the variable; two copies would each
  // write the saved value back at different times.
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
  // Puts back exactly what the constructor found, set or unset.
  ~EnvironmentVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; every use here passes a string
  // literal.
  const char* name_;
  std::optional<std::string> old_;
};

class LanguageOption : public ::testing::Test {
 protected:
  void SetUp() override {
    // The route is given a length so that compile has something to write; the train has only its
    // section markers. Both pass the check with no errors.
    write_file(route_, "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n");
    write_file(train_, "[generale]\n[fine]\n");
  }

  // Options in before go ahead of the subcommand and options in after follow the file options. For
  // example, before {"--lang","it"} gives: --lang it check --route R --train T.
  ToolRun check(std::vector<std::string> before, std::vector<std::string> after = {}) {
    std::vector<std::string> args = before;
    for (const char* arg : {"check", "--route"}) args.emplace_back(arg);
    args.push_back(route_.string());
    args.emplace_back("--train");
    args.push_back(train_.string());
    args.insert(args.end(), after.begin(), after.end());
    return testing::run_scenario(args);
  }

  // Every compile writes to out_ under line L and number 7, so the file names checked below are
  // L_linea.dat, L_7.sim and L_7.dat.
  ToolRun compile(std::vector<std::string> extra) {
    std::vector<std::string> args = {
        "compile",  "--route", route_.string(), "--train",    train_.string(), "--line", "L",
        "--number", "7",       "--out",         out_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing::run_scenario(args);
  }

  TempFolder folder_;
  // These paths are initialised from folder_, so folder_ must stay declared ahead of them.
  std::filesystem::path route_ = folder_ / "route.txt";
  std::filesystem::path train_ = folder_ / "train.txt";
  std::filesystem::path out_ = folder_ / "out";
  // The tests choose the language themselves, whatever the user who runs them speaks.
  EnvironmentVariable scenario_lang_{"SCENARIO_LANG", nullptr};
  EnvironmentVariable lc_all_{"LC_ALL", nullptr};
  EnvironmentVariable lc_messages_{"LC_MESSAGES", nullptr};
  // LANG is set and the other three are cleared, so with no option the tool speaks English, as the
  // "none" case expects.
  EnvironmentVariable lang_{"LANG", "C.UTF-8"};
};

TEST_F(LanguageOption, IsTakenBeforeOrAfterTheSubcommand) {
  const struct {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> after;
    const char* said;
  } cases[] = {
      {"none", {}, {}, "no errors\n"},
      {"before", {"--lang", "it"}, {}, "nessun errore\n"},
      {"after", {}, {"--lang", "it"}, "nessun errore\n"},
      {"after, joined", {}, {"--lang=it"}, "nessun errore\n"},
      {"English asked", {"--lang", "en"}, {}, "no errors\n"},
  };
  for (const auto& c : cases) {
    // Labels any failure with the case's name, since all cases share one test.
    SCOPED_TRACE(c.what);
    const ToolRun run = check(c.before, c.after);
    EXPECT_EQ(run.status, kToolSuccess);
    EXPECT_EQ(run.err, c.said);
  }
}

TEST_F(LanguageOption, AnotherLanguageIsAUsageError) {
  // French is refused in both positions, and the usage message must name the option.
  for (const auto& [before, after] :
       {std::pair<std::vector<std::string>, std::vector<std::string>>{{"--lang", "fr"}, {}},
        {{}, {"--lang", "fr"}}}) {
    const ToolRun run = check(before, after);
    EXPECT_EQ(run.status, kToolUsage);
    EXPECT_NE(run.err.find("--lang"), std::string::npos) << run.err;
  }
}

TEST_F(LanguageOption, WithoutItTheEnvironmentDecides) {
  {
    // Each block's variables restore the fixture's values when the block ends.
    const EnvironmentVariable italian("SCENARIO_LANG", "it");
    EXPECT_EQ(check({}).err, "nessun errore\n");
    // An explicit option outranks SCENARIO_LANG.
    EXPECT_EQ(check({"--lang", "en"}).err, "no errors\n");
  }
  {
    const EnvironmentVariable italian("LANG", "it_IT.UTF-8");
    EXPECT_EQ(check({}).err, "nessun errore\n");
    // LANG still asks for Italian here, yet LC_ALL=C brings English back.
    const EnvironmentVariable english("LC_ALL", "C");
    EXPECT_EQ(check({}).err, "no errors\n");
  }
}

TEST_F(LanguageOption, TheCompileSaysWhatItWroteAndWhyItCouldNotGoOn) {
  const ToolRun wrote = compile({"--lang", "it"});
  EXPECT_EQ(wrote.status, kToolSuccess);
  EXPECT_EQ(wrote.err, "scritti in " + out_.string() + ": L_linea.dat, L_7.sim, L_7.dat\n");

  // A plain file now sits where compile expects its output folder, which makes the next run fail
  // with a file fault.
  std::filesystem::remove_all(out_);
  write_file(out_, "a file where the folder should be");
  const ToolRun stopped = compile({"--lang", "it"});
  EXPECT_EQ(stopped.status, kToolFileFault);
  EXPECT_TRUE(stopped.err.starts_with("scenario: impossibile proseguire: " + out_.string()))
      << stopped.err;
  // Only the words change: English gives the same status and the same file.
  const ToolRun english = compile({});
  EXPECT_EQ(english.status, kToolFileFault);
  EXPECT_TRUE(english.err.starts_with("scenario: cannot go on: " + out_.string())) << english.err;

  // Removes the blocking file, so only the route's own fault remains for the last run.
  std::filesystem::remove(out_);
  write_file(route_, "[generale]\nsfondo uno, 1\n[curve]\n[fine]\n");  // no route length: 25
  const ToolRun nothing = compile({"--lang", "it"});
  // Only the message is checked here; the status of this run is not asserted.
  EXPECT_NE(nothing.err.find(
                "\nscenario: non è stato compilato nulla; nessun file binario è stato scritto\n"),
            std::string::npos)
      << nothing.err;
}

}  // namespace
}  // namespace scenario::tool
