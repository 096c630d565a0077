/*
 * Runs the scenario tool's check and explain commands end to end on small route and train files in
 * a temporary folder. It checks exit statuses, messages on standard error and output, the JSON
 * report, excluded codes, colour, and the W20 note on sources named like the pack's own text
 * files. The CheckTool fixture writes a clean route and train in SetUp. check() builds a command
 * line naming them plus any extra arguments, and most tests rewrite one file before calling it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "author/check.h"
#include "author/diagnostic_text.h"
#include "author/exit_status.h"
#include "author_text/author_text.h"
#include "check_cli/check_command.h"
#include "compile_command.h"
#include "support/test_support.h"
#include "tool_main.h"
#include "tool_run.h"

namespace scenario::tool {
namespace {

using testing::ToolRun;

using check::Diagnostic;
using check::Level;
using scenario::testing::file_names;
using scenario::testing::TempFolder;
using scenario::testing::write_file;

class CheckTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The route gives a length of 5000 and an empty curves section, which compiles cleanly with
    // the bare train file.
    write_file(route_, "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n");
    write_file(train_, "[generale]\n[fine]\n");
  }

  ToolRun run(std::vector<std::string> args) { return testing::run_scenario(std::move(args)); }

  // Extra arguments are appended after the file options.
  ToolRun check(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"check", "--route", route_.string(), "--train",
                                     train_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }

  // folder_ must be declared before route_ and train_: members are initialised in declaration
  // order, and both paths are built from it.
  TempFolder folder_;
  std::filesystem::path route_ = folder_ / "route.txt";
  std::filesystem::path train_ = folder_ / "train.txt";

 private:
};

TEST_F(CheckTool, ExitStatusFollowsTheCompileAndWerror) {
  const std::string warning = "[generale]\nvelocita, 0, 30, 40\n[fine]\n";  // W05
  const std::string note = "[generale]\nvelocita, 0, 32\n[fine]\n";         // W18
  const std::string failure = "[generale]\nvelocita, 20000, 30\n[fine]\n";  // 15
  // Each case rewrites the train file. --werror turns a warning into a recorded-failure status,
  // but not a note (W18) and not a warning that --exclude removed.
  const struct {
    const char* what;
    std::string train;
    std::vector<std::string> extra;
    int status;
  } cases[] = {
      {"clean", "[generale]\n[fine]\n", {}, kToolSuccess},
      {"a warning", warning, {}, kToolSuccess},
      {"a warning with --werror", warning, {"--werror"}, kToolRecordedFailure},
      {"an excluded warning with --werror",
       warning,
       {"--werror", "--exclude", "W05"},
       kToolSuccess},
      {"a note with --werror", note, {"--werror"}, kToolSuccess},
      {"a failure", failure, {}, kToolRecordedFailure},
      {"a failure in JSON", failure, {"--format", "json"}, kToolRecordedFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(train_, c.train);
    const ToolRun result = check(c.extra);
    EXPECT_EQ(result.status, c.status) << result.err;
  }
  // The error box, and a route that leaves no cells.
  write_file(train_, "[generale]\n[fine]\n");
  // This route entry brings up the error box (the JSON test below shows fatal 1250 for the same
  // entry), and the status is still a recorded failure.
  write_file(route_, "[generale]\nlunghezza percorso, 5000\n[curve]\ncartello_indicatore, 0, X\n");
  EXPECT_EQ(check().status, kToolRecordedFailure);
  // Without a length, the route leaves no cells, and standard error says so.
  write_file(route_, "[generale]\n[curve]\n[fine]\n");
  const ToolRun nothing = check();
  EXPECT_EQ(nothing.status, kToolRecordedFailure);
  EXPECT_NE(nothing.err.find("the parse left no cells"), std::string::npos) << nothing.err;
}

TEST_F(CheckTool, AFileThatCannotBeReadEndsWith74AndAMissingOneIsMetMissing) {
  // A folder given as the route file cannot be read, which is a file fault of this machine rather
  // than a finding of the compile.
  const ToolRun unreadable =
      run({"check", "--route", folder_.path().string(), "--train", train_.string()});
  EXPECT_EQ(unreadable.status, kToolFileFault);
  EXPECT_NE(unreadable.err.find("cannot go on"), std::string::npos) << unreadable.err;

  // A missing route is not a file fault: the compile meets it as error 101, and in gcc form
  // standard error holds exactly these two lines.
  std::filesystem::remove(route_);
  const ToolRun missing = check({"--format", "gcc"});
  EXPECT_EQ(missing.status, kToolRecordedFailure);
  EXPECT_EQ(missing.err, route_.string() +
                             ": error: the route file does not exist [101]\n"
                             "note: the parse left no cells, so the pack writes no binary file\n");
}

TEST_F(CheckTool, CommandLineMistakesEndWith64) {
  // Each case is a mistake on the command line: no train, an unknown format or colour, codes
  // --exclude refuses, --line without --number, a line name with a slash, explain without a word,
  // and words explain refuses.
  const std::vector<std::vector<std::string>> cases = {
      {"check", "--route", "r"},
      {"check", "--route", "r", "--train", "t", "--format", "xml"},
      {"check", "--route", "r", "--train", "t", "--color", "sometimes"},
      {"check", "--route", "r", "--train", "t", "--exclude", "W99"},
      {"check", "--route", "r", "--train", "t", "--exclude", "W01,16"},
      {"check", "--route", "r", "--train", "t", "--line", "L"},
      {"check", "--route", "r", "--train", "t", "--line", "a/b", "--number", "1"},
      {"explain"},
      {"explain", "W99"},
      {"explain", "14"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ToolRun result = run(args);
    EXPECT_EQ(result.status, kToolUsage);
    EXPECT_FALSE(result.err.empty());
  }
  // --help is no mistake: it succeeds and prints the options, --werror among them, on standard
  // output.
  const ToolRun help = run({"check", "--help"});
  EXPECT_EQ(help.status, kToolSuccess);
  EXPECT_NE(help.out.find("--werror"), std::string::npos) << help.out;
}

TEST_F(CheckTool, ExplainPrintsOnStandardOutput) {
  // The lookup ignores case and pads the number, so "w6" finds W06. A section head keeps its
  // brackets.
  const struct {
    const char* word;
    const char* heading;
  } cases[] = {
      {"w6", "W06 (warning): "},
      {"stazione", "stazione: "},
      {"[segnali]", "[segnali]: a section head of the train file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const ToolRun result = run({"explain", c.word});
    EXPECT_EQ(result.status, kToolSuccess);
    EXPECT_EQ(result.out.rfind(c.heading, 0), 0u) << result.out;
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(CheckTool, ExplainOfAnUnknownWordSuggestsTheNearestKeyword) {
  // An unknown word is a usage mistake: standard output stays empty, and standard error suggests
  // the nearest keyword when one is found. "W99" gets only the first line.
  const ToolRun near = run({"explain", "stazone"});
  EXPECT_EQ(near.status, kToolUsage);
  EXPECT_EQ(near.out, "");
  EXPECT_EQ(near.err,
            "scenario: stazone is no code of the system; see the README's tables\n"
            "scenario: did you mean \"stazione\"?\n");
  const ToolRun far = run({"explain", "W99"});
  EXPECT_EQ(far.err, "scenario: W99 is no code of the system; see the README's tables\n");
}

TEST_F(CheckTool, ExcludedCodesAreNotReportedAndColourIsAsAsked) {
  // This single speed line yields both W18 and W05.
  write_file(train_, "[generale]\nvelocita, 0, 32, 40\n[fine]\n");  // W18 and W05
  const ToolRun both = check({"--format", "gcc"});
  EXPECT_NE(both.err.find("[W05]"), std::string::npos) << both.err;
  EXPECT_NE(both.err.find("[W18]"), std::string::npos) << both.err;
  // Codes given to --exclude ignore case: "w18" removes W18.
  const ToolRun one = check({"--format", "gcc", "--exclude", "w18"});
  EXPECT_NE(one.err.find("[W05]"), std::string::npos) << one.err;
  EXPECT_EQ(one.err.find("[W18]"), std::string::npos) << one.err;
  const ToolRun none = check({"--exclude", "W05,W18"});
  EXPECT_EQ(none.err, "no errors\n");
  // With W05 excluded, the human summary still counts the remaining W18 as a note.
  const std::string one_note = check({"--exclude", "W05"}).err;
  EXPECT_TRUE(one_note.ends_with("\nno errors, 1 note\n")) << one_note;
  // The forms for tools add no summary.
  EXPECT_EQ(check({"--format", "gcc", "--exclude", "W05,W18"}).err, "");

  // Standard error here is no terminal: colour only when asked for.
  EXPECT_EQ(check().err.find('\033'), std::string::npos);
  EXPECT_EQ(check({"--color", "never"}).err.find('\033'), std::string::npos);
  // "always" wraps the level and code in the ANSI escape for bold magenta.
  EXPECT_NE(check({"--color", "always"}).err.find("\033[1;35mwarning W05:"), std::string::npos);
}

TEST_F(CheckTool, JsonHoldsTheOutcomeAndEveryDiagnostic) {
  write_file(train_,
             "[generale]\nsegnale, 2000, 0,0,0,0,0,0,0,0,0,0\nsegnale, 2000, 0,0,0,0,0,0,0,0,0,0\n"
             "[fine]\n");
  const ToolRun run = check({"--format", "json"});
  EXPECT_EQ(run.err, "");
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["outcome"],
            nlohmann::json::parse(R"({"code": 16, "position": 2000, "fatal": null})"));
  ASSERT_EQ(report["diagnostics"].size(), 1u) << run.out;
  const nlohmann::json& d = report["diagnostics"][0];
  EXPECT_EQ(d["file"], train_.string());
  EXPECT_EQ(d["line"], 3);
  // "segnale, " takes columns 1 to 9, so "2000" starts at column 10, and endColumn 14 is one past
  // its last digit at 13.
  EXPECT_EQ(d["column"], 10);
  EXPECT_EQ(d["endLine"], 3);
  EXPECT_EQ(d["endColumn"], 14);
  EXPECT_EQ(d["level"], "error");
  EXPECT_EQ(d["code"], "16");
  EXPECT_EQ(d["message"], "signal on a cell already taken (at 2000 m)");
  ASSERT_EQ(d["notes"].size(), 1u);
  EXPECT_EQ(d["notes"][0]["line"], 2);
  EXPECT_EQ(d["notes"][0]["message"], "cell 41 already holds the signal placed here");

  // An error box has no place of its own, and a clean check lists nothing.
  write_file(route_,
             "[generale]\nlunghezza percorso, 5000\n[curve]\ncartello_indicatore, 0, X\n"
             "[fine]\n");
  write_file(train_, "[generale]\n[fine]\n");
  const nlohmann::json box = nlohmann::json::parse(check({"--format", "json"}).out);
  // An error box has no position, and its fatal field holds 1250 while the code stays 0.
  EXPECT_EQ(box["outcome"],
            nlohmann::json::parse(R"({"code": 0, "position": null, "fatal": 1250})"));
  EXPECT_EQ(box["diagnostics"][0]["file"], nullptr);
  EXPECT_EQ(box["diagnostics"][0]["line"], nullptr);
  EXPECT_EQ(box["diagnostics"][0]["code"], "1250");
  write_file(route_, "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n");
  // A clean check gives an empty array, not a missing key.
  EXPECT_EQ(nlohmann::json::parse(check({"--format", "json"}).out)["diagnostics"],
            nlohmann::json::array());
}

// A source named as the pack names its own copy is noted on its whole file: by the pack's name
// for the identity given, by the name's shape without one.
TEST_F(CheckTool, NotesASourceNamedAsThePacksOwnTextFile) {
  const std::string route = "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n";
  const std::string train = "[generale]\n[fine]\n";
  const struct {
    const char* what;
    std::string route_name;
    std::string train_name;
    std::vector<std::string> identity;
    std::vector<std::string> noted;  // "route", "train"
  } cases[] = {
      {"the pack's names for the identity",
       "Collina_linea.txt",
       "Collina_88-.txt",
       {"--line", "Collina", "--number", "88"},
       {"route", "train"}},
      {"another line's names for the identity",
       "Altra_linea.txt",
       "Altra_88-.txt",
       {"--line", "Collina", "--number", "88"},
       {}},
      {"another train of the line",
       "route.txt",
       "Collina_89-.txt",
       {"--line", "Collina", "--number", "88"},
       {}},
      {"names of the pack's shape, no identity",
       "Collina_linea.txt",
       "Collina_88-.txt",
       {},
       {"route", "train"}},
      {"a line name with underscores, no identity",
       "Val_Alta_linea.txt",
       "Val_Alta_7-.txt",
       {},
       {"route", "train"}},
      {"names that only end alike, no identity", "_linea.txt", "treno-.txt", {}, {}},
      {"no train number, no identity", "route.txt", "Collina_-.txt", {}, {}},
      {"plain names", "route.txt", "train.txt", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path route_file = folder_ / c.route_name;
    const std::filesystem::path train_file = folder_ / c.train_name;
    write_file(route_file, route);
    write_file(train_file, train);
    // The JSON form is used so that each note can be matched to its file.
    std::vector<std::string> args = {"check",   "--route",           route_file.string(),
                                     "--train", train_file.string(), "--format",
                                     "json"};
    args.insert(args.end(), c.identity.begin(), c.identity.end());
    const ToolRun json = run(args);
    EXPECT_EQ(json.status, kToolSuccess);
    std::vector<std::string> noted;
    const nlohmann::json report = nlohmann::json::parse(json.out);
    // Every diagnostic here must be a W20 note on a whole file, with a null line. Notes are
    // collected in report order, route before train.
    for (const nlohmann::json& d : report["diagnostics"]) {
      EXPECT_EQ(d["code"], "W20");
      EXPECT_EQ(d["level"], "note");
      EXPECT_EQ(d["line"], nullptr);
      EXPECT_NE(d["message"].get<std::string>().find("deletes it"), std::string::npos);
      noted.push_back(d["file"] == route_file.string() ? "route" : "train");
    }
    EXPECT_EQ(noted, c.noted) << json.out;
    // Both files are removed after each case. When a case uses route.txt, this removes the
    // fixture's route too, which is why the train is written again below.
    std::filesystem::remove(route_file);
    std::filesystem::remove(train_file);
  }

  // In the human form: the file, the note, and the summary counting it.
  const std::filesystem::path named = folder_ / "Collina_linea.txt";
  write_file(named, route);
  write_file(train_, train);
  const ToolRun human = run({"check", "--route", named.string(), "--train", train_.string()});
  // In the human form, the line starts with the file's path and then "note W20:".
  EXPECT_EQ(human.err.rfind(named.string() + ": note W20: the route file is named "
                                             "as a pack for line \"Collina\" names its own copy",
                            0),
            0u)
      << human.err;
  EXPECT_NE(human.err.find("\nno errors, 1 note\n"), std::string::npos) << human.err;
  // Excluding W20 leaves a summary of "no errors" with no note counted.
  EXPECT_EQ(
      run({"check", "--route", named.string(), "--train", train_.string(), "--exclude", "W20"}).err,
      "no errors\n");
}

}  // namespace
}  // namespace scenario::tool
