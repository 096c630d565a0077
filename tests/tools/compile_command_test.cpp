/*
 * Tests the tool's "compile" command end to end. Each test writes route and train text into a
 * temporary folder and runs the tool through the CompileCommand fixture. It then checks the exit
 * status, either the JSON report on standard output or the compiler-style text on standard error,
 * and the binary files left in the output folder. route_with, train_with and station build minimal
 * source files with fixed headers, so the line a spliced feature or record lands on is known in
 * advance. compile() always passes the fixture's route, train, line, number and output paths, and
 * appends any extra flags after them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "compile_command.h"
#include "model/error_meanings.h"
#include "support/test_support.h"
#include "tool_main.h"
#include "tool_run.h"

namespace scenario::tool {
namespace {

using testing::ToolRun;

using scenario::testing::file_names;
using scenario::testing::read_file;
using scenario::testing::TempFolder;
using scenario::testing::write_file;

// The identity of every scenario below, and the names of its binary files.
constexpr const char* kLine = "Prova Breve";
constexpr const char* kNumber = "7";
// Kept in byte order ('7' sorts before 'l', and 'P' before 'n'), because the delivery test appends
// one name and compares the whole vector, order included, against file_names(out_).
const std::vector<std::string> kAllOutputs = {"Prova Breve_7.dat", "Prova Breve_7.sim",
                                              "Prova Breve_linea.dat"};

// A route 5000 m long (cells 0 to 240) without cab signalling; the features follow from line 5.
std::string route_with(const std::string& features) {
  return "[generale]\n"
         "lunghezza percorso, 5000\n"
         "ripetizione segnali 9 codici, 0, 0\n"
         "[curve]\n" +
         features + "[fine]\n";
}

// A train whose records follow from line 4.
std::string train_with(const std::string& records) {
  return "[generale]\n"
         "numero vetture, 4\n"
         "[stazioni]\n" +
         records + "[fine]\n";
}

// Only the position and the zone length vary. The cases use them to trip the 50 m grid, length,
// spacing and cell-0 rules, and every other field stays fixed.
std::string station(int position, int length) {
  return "stazione, " + std::to_string(position) + ", 12, " + std::to_string(length) +
         ", 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, FERMATA\n";
}

// Cells 54 to 56 before the slowdown start (cell 61) are taken by code changes, so the first
// approach window of the placement has no room.
constexpr const char* kSlowdownWindowFull =
    "abbattimento, 2800, 180\nabbattimento, 2750, 180\nabbattimento, 2700, 180\n"
    "rallentamento, 3000, 120, 200, 0, 0, 0\n";

// 78 direction boards take the scenario-table slots 80 down to 3: no room is left for a station.
std::string route_full_of_boards() {
  std::string features;
  // The boards sit at 1000, 1100, ... 8700 m, each on its own position and all inside the 10000 m
  // route. Only the count of boards fills the table.
  for (int k = 0; k < 78; ++k) {
    features += "cartello_indicatore, " + std::to_string(1000 + 100 * k) + ", B\n";
  }
  // A 10000 m route rather than route_with's 5000 m, so all 78 boards fall within its cells.
  return "[generale]\nlunghezza percorso, 10000\nripetizione segnali 9 codici, 0, 0\n[curve]\n" +
         features + "[fine]\n";
}

class CompileCommand : public ::testing::Test {
 protected:
  // Runs the tool with any argument list, including ones that are not a compile command, as the
  // usage and help tests need.
  ToolRun run(std::vector<std::string> args) { return testing::run_scenario(std::move(args)); }

  ToolRun compile(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"compile",       "--route", route_.string(), "--train",
                                     train_.string(), "--line",  kLine,           "--number",
                                     kNumber,         "--out",   out_.string()};
    // Extra flags such as "--json" or "--no-profile" always come after "--out".
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }

  // Declared before the three paths because members are initialised in declaration order, and the
  // paths are built from folder_. Moving it below them would build them from an unconstructed
  // folder.
  TempFolder folder_;
  // Blanks in the names, as authors' files often have.
  std::filesystem::path route_ = folder_ / "my route.txt";
  std::filesystem::path train_ = folder_ / "my train.txt";
  // Not created here. DeliversTheBinaryFiles creates it itself so it can seed older files.
  std::filesystem::path out_ = folder_ / "compiled";

 private:
};

// Which of the author's files the report's "file" field must name; none stands for JSON null.
enum class From { none, route, train };

// One broken input and the JSON report fields it must produce.
struct BrokenCase {
  const char* what;
  std::optional<std::string> route;  // nullopt: the file does not exist
  std::optional<std::string> train;
  // Expected "error_code"; 0 where only the fatal field carries the failure.
  std::int32_t code;
  // Expected "error_position" in metres, e.g. 20000 for a gradient placed at 20000 m; 0 where the
  // failure has no position.
  std::int32_t position;
  From file;
  std::int32_t line;  // 0: the failure has no line
  // Expected "fatal" field, set only by the two cell-1 cases (1250 and 1251); empty means JSON
  // null.
  std::optional<std::int32_t> fatal;
  // Expected exit status: 1 for the ordinary failures, 2 where a reserved cell-1 field stops the
  // run.
  int status;
  // The cases show that most failing runs still deliver all three files. Only a route whose length
  // cannot be read or is out of range, and the cell-1 cases, deliver none.
  std::size_t outputs;  // binary files delivered
};

TEST_F(CompileCommand, ReportsEachFailureWithItsCodePositionFileAndLine) {
  // The well-formed half, paired with each broken half so that only one file is at fault.
  const std::string good_route = route_with("");
  const std::string good_train = train_with("");
  // clang-format off
  const std::vector<BrokenCase> cases = {
      // The route half.
      {"route file missing", std::nullopt, good_train, 101, 0, From::route, 0, {}, 1, 0},
      // The line is where the file ran out.
      {"no [generale]", "lunghezza percorso, 5000\n[fine]\n", good_train,
       102, 0, From::route, 2, {}, 1, 0},
      {"route too long", "[generale]\nlunghezza percorso, 1000001\n[curve]\n[fine]\n", good_train,
       1, 0, From::route, 2, {}, 1, 0},
      {"route length beyond 32 bits", "[generale]\nlunghezza percorso, 99999999999\n[fine]\n",
       good_train, 25, 0, From::route, 2, {}, 1, 0},
      {"cab-signal start",
       "[generale]\nlunghezza percorso, 5000\nripetizione segnali 9 codici, 25, 0\n[curve]\n[fine]\n",
       good_train, 3, 0, From::route, 3, {}, 1, 3},
      {"cab-signal end",
       "[generale]\nlunghezza percorso, 5000\nripetizione segnali 9 codici, 0, 4025\n[curve]\n[fine]\n",
       good_train, 4, 0, From::route, 3, {}, 1, 3},
      {"cab-signal system",
       "[generale]\nlunghezza percorso, 5000\nripetizione segnali codici, 0, 0\n[curve]\n[fine]\n",
       good_train, 5, 0, From::route, 3, {}, 1, 3},
      {"gradient beyond the cells", route_with("pendenza, 20000, 5\n"), good_train,
       15, 20000, From::route, 5, {}, 1, 3},
      {"curve without class", route_with("curvad, 100, 200\n"), good_train,
       103, 0, From::route, 5, {}, 1, 3},
      {"two direction boards",
       route_with("cartello_indicatore, 1000, A\ncartello_indicatore, 1000, B\n"), good_train,
       6, 1000, From::route, 6, {}, 1, 3},
      {"speed boards on a direction board",
       route_with("cartello_indicatore, 1000, A\n"
                  "indicatori_vmax, 1000, 50, 60, 60, 0, 50, 60, 60, 0\n"), good_train,
       21, 1000, From::route, 6, {}, 1, 3},
      // Found after the train half, from route data: no record to point at.
      {"kilometre progressive",
       "[generale]\nlunghezza percorso, 5000\nprogressiva chilometrica uno, 0, 25, 0\n[curve]\n[fine]\n",
       good_train, 2, 0, From::none, 0, {}, 1, 3},
      // The train half.
      {"train file missing", good_route, std::nullopt, 25, 0, From::train, 0, {}, 1, 3},
      {"sand beyond 16 bits", good_route, train_with("sabbia, 40000\n"),
       25, 0, From::train, 4, {}, 1, 3},
      {"station off the 50 m grid", good_route, train_with(station(1025, 300)),
       8, 1025, From::train, 4, {}, 1, 3},
      {"station length", good_route, train_with(station(1000, 250)),
       9, 1000, From::train, 4, {}, 1, 3},
      {"speed beyond the cells", good_route, train_with("velocita, 20000, 30\n"),
       15, 20000, From::train, 4, {}, 1, 3},
      {"stations too close", good_route, train_with(station(1000, 300) + station(1200, 300)),
       22, 1200, From::train, 5, {}, 1, 3},
      {"station stop in cell 0", good_route, train_with(station(0, 100)),
       24, 0, From::train, 4, {}, 1, 3},
      {"no slot left for a station", route_full_of_boards(), train_with(station(1000, 300)),
       10, 0, From::train, 4, {}, 1, 3},
      {"two signals", good_route,
       train_with("segnale, 3000, 2, 5, 6, 0, 0, 0, 0, 0, 0, 0\n"
                  "segnale, 3000, 2, 5, 6, 0, 0, 0, 0, 0, 0, 0\n"),
       16, 3000, From::train, 5, {}, 1, 3},
      {"slowdown start taken", good_route,
       train_with("abbattimento, 3050, 180\nrallentamento, 3000, 60, 200, 0, 0, 0\n"),
       18, 3000, From::train, 5, {}, 1, 3},
      {"two code changes", good_route,
       train_with("abbattimento, 3000, 180\nabbattimento, 3000, 120\n"),
       7, 3000, From::train, 5, {}, 1, 3},
      // The placement of code changes.
      {"approach window full", good_route, train_with(kSlowdownWindowFull),
       12, 3050, From::none, 0, {}, 1, 3},
      // The reserved fields of cell 1 stop the run.
      {"direction board at 0 m", route_with("cartello_indicatore, 0, ZERO\n"), good_train,
       0, 0, From::none, 0, 1250, 2, 0},
      {"speed boards at 0 m", route_with("indicatori_vmax, 0, 0, 10, 0, 0, 0, 0, 0, 0\n"),
       good_train, 0, 0, From::none, 0, 1251, 2, 0},
  };
  // clang-format on

  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the last case's files: a missing-file case then really has no file, and the output
    // count starts from an empty folder. remove on an absent path just returns false.
    std::filesystem::remove_all(out_);
    std::filesystem::remove(route_);
    std::filesystem::remove(train_);
    if (c.route) write_file(route_, *c.route);
    if (c.train) write_file(train_, *c.train);

    // "--json" sends the report to standard output, where it is parsed below.
    const ToolRun run = compile({"--json"});

    EXPECT_EQ(run.status, c.status) << run.err;
    // parse throws if standard output is not one JSON document, which fails the case.
    const auto report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["error_code"], c.code) << run.out;
    EXPECT_EQ(report["error_position"], c.position) << run.out;
    // The report must name the path the author passed, not any copy the run makes.
    const nlohmann::json file = c.file == From::route   ? nlohmann::json(route_.string())
                                : c.file == From::train ? nlohmann::json(train_.string())
                                                        : nlohmann::json(nullptr);
    EXPECT_EQ(report["file"], file) << run.out;
    // A case line of 0 means the report's "line" must be null.
    EXPECT_EQ(report["line"], c.line == 0 ? nlohmann::json(nullptr) : nlohmann::json(c.line))
        << run.out;
    EXPECT_EQ(report["fatal"], c.fatal ? nlohmann::json(*c.fatal) : nlohmann::json(nullptr));
    EXPECT_EQ(report["outputs"].size(), c.outputs) << run.out;
    // The folder must agree with the report's own list of outputs.
    EXPECT_EQ(file_names(out_).size(), c.outputs);
    // The author's files are only read.
    if (c.route) {
      // Byte-for-byte equality shows the compile did not rewrite the author's files.
      EXPECT_EQ(read_file(route_), *c.route);
    }
    if (c.train) {
      EXPECT_EQ(read_file(train_), *c.train);
    }
  }
}

// Checks the exact standard-error text: an error line, the quoted source line with a caret under
// the offending field, then notes. Each delivering run ends with a "wrote" line.
TEST_F(CompileCommand, ReportsLikeACompilerOnStandardError) {
  struct Case {
    const char* what;
    std::string route;
    std::string train;
    std::string expected;  // "{route}" and "{train}" stand for the author's files
  };
  // The first case shows the reported limit worked through: 240 cells * 50 m = 12000 m, minus the
  // 100 m a record needs, gives at most 11900 m.
  const std::vector<Case> cases = {
      {"a record with a line and a position: the caret under its position, a note at the "
       "route's length",
       route_with("pendenza, 20000, 5\n"), train_with(""),
       "{route}:5:11: error 15: record position beyond the end of the line's cells (at 20000 m)\n"
       "    5 | pendenza, 20000, 5\n"
       "      |           ^~~~~\n"
       "{route}:2:21: note: the cells end at cell 240 (the route's length plus 7000 m): a record "
       "needs its position + 100 m within them, so at most 11900 m\n"
       "    2 | lunghezza percorso, 5000\n"
       "      |                     ^~~~\n"
       "{wrote}"},
      {"a code without a position: the caret under the keyword", route_with(""),
       train_with(station(0, 100)),
       "{train}:4:1: error 24: station stop cell would be cell 1 or before\n"
       "    4 | stazione, 0, 12, 100, 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, FERMATA\n"
       "      | ^~~~~~~~\n"
       "note: its zone ends at 50 m, so its stop cell would be cell 0\n"
       "{wrote}"},
      {"a code without a source: notes at the slowdown and at the window's code changes",
       route_with(""), train_with(kSlowdownWindowFull),
       "error 12: no free cell in a code-change window on the approach to a slowdown start "
       "(at 3050 m)\n"
       "{train}:7:16: note: cell 61 holds the start of the slowdown placed here\n"
       "    7 | rallentamento, 3000, 120, 200, 0, 0, 0\n"
       "      |                ^~~~\n"
       "{train}:4:15: note: window cell 56 holds the code change placed here\n"
       "    4 | abbattimento, 2800, 180\n"
       "      |               ^~~~\n"
       "{train}:5:15: note: window cell 55 holds the code change placed here\n"
       "    5 | abbattimento, 2750, 180\n"
       "      |               ^~~~\n"
       "{train}:6:15: note: window cell 54 holds the code change placed here\n"
       "    6 | abbattimento, 2700, 180\n"
       "      |               ^~~~\n"
       "{wrote}"},
      {"the error box, with the record that wrote cell 1",
       route_with("cartello_indicatore, 0, ZERO\n"), train_with(""),
       "error 1250: a reserved marker field was already in use (error box)\n"
       "{route}:5:22: note: cell 1 holds the direction board placed here; its first value is "
       "reserved for a marker\n"
       "    5 | cartello_indicatore, 0, ZERO\n"
       "      |                      ^\n"
       "note: the pack shows its error box and writes no binary file\n"},
      {"a clean run says what it wrote", route_with(""), train_with(""), "{wrote}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These overwrite the previous case's files; out_ is not cleared, so each run replaces the
    // last run's outputs.
    write_file(route_, c.route);
    write_file(train_, c.train);
    std::string expected = c.expected;
    for (const auto& [name, path] :
         {std::pair{"{route}", &route_}, std::pair{"{train}", &train_}}) {
      // Searches from the start again after each replacement, so every occurrence of the
      // placeholder is replaced.
      for (auto at = expected.find(name); at != std::string::npos; at = expected.find(name)) {
        // 7 is the length of both "{route}" and "{train}".
        expected.replace(at, 7, path->string());
      }
    }
    // A run that delivered its files says so in one last line.
    if (const auto at = expected.find("{wrote}"); at != std::string::npos) {
      // 7 is the length of "{wrote}". The line names the files in the tool's writing order, not
      // the sorted order of kAllOutputs.
      expected.replace(at, 7,
                       "wrote Prova Breve_linea.dat, Prova Breve_7.sim, Prova Breve_7.dat in " +
                           out_.string() + "\n");
    }
    const ToolRun run = compile();
    EXPECT_EQ(run.err, expected);
    // Without "--json" nothing goes to standard output.
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(CompileCommand, ReadFaultCarriesTheReadersMessageNamingTheAuthorsFile) {
  write_file(route_, route_with(""));
  // Sand of 40000 does not fit 16 bits. The first table reports it as code 25, the same code as a
  // missing train file.
  write_file(train_, train_with("sabbia, 40000\n"));
  ToolRun run = compile({"--json"});
  std::string message = nlohmann::json::parse(run.out)["message"];
  const std::string meaning(error_meaning(FailureCode::read_fault));
  // Requires text after the meaning and its ": ", so the prefix check below cannot pass on the
  // meaning alone.
  ASSERT_GT(message.size(), meaning.size() + 2) << message;
  EXPECT_EQ(message.substr(0, meaning.size() + 2), meaning + ": ");

  // The run reads a copy in its working folder; the author is told about their own file.
  std::filesystem::remove(train_);
  // A missing train file is the other read fault; its message must carry the author's path.
  run = compile({"--json"});
  message = nlohmann::json::parse(run.out)["message"];
  EXPECT_NE(message.find(train_.string()), std::string::npos) << message;
  // No path under the run's working copy may leak into the message; such paths are recognised by
  // this prefix.
  EXPECT_EQ(message.find("scenario-compile-"), std::string::npos) << message;
}

TEST_F(CompileCommand, DeliversTheBinaryFilesReplacingOlderOnesAndNothingElse) {
  write_file(route_, route_with(""));
  write_file(train_, train_with(station(1000, 300)));
  // Created in advance so the folder can hold an older output and a file that is not the tool's.
  std::filesystem::create_directory(out_);
  // A stale 100000-byte table; the size check below shows it was replaced rather than kept.
  write_file(out_ / "Prova Breve_7.sim", std::string(100000, 'x'));
  write_file(out_ / "notes of mine.txt", "keep me");

  const ToolRun run = compile({"--json"});

  EXPECT_EQ(run.status, kToolSuccess) << run.out;
  const auto report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["error_code"], 0);
  EXPECT_EQ(report["message"], nullptr);
  EXPECT_EQ(report["outputs"].size(), 3u);
  std::vector<std::string> expected = kAllOutputs;
  expected.push_back("notes of mine.txt");
  // Only the three outputs plus the author's own file, nothing left over from the run.
  EXPECT_EQ(file_names(out_), expected);
  EXPECT_LT(read_file(out_ / "Prova Breve_7.sim").size(), 100000u);
  EXPECT_EQ(read_file(out_ / "notes of mine.txt"), "keep me");
}

TEST_F(CompileCommand, WithoutTheProfileWritesOnlyTheTableAndTheCells) {
  // A curve record with its class, unlike the bare "curvad" that fails with code 103.
  write_file(route_, route_with("curvad3, 1000, 200\n"));
  write_file(train_, train_with(""));
  const ToolRun run = compile({"--no-profile", "--json"});
  EXPECT_EQ(run.status, kToolSuccess) << run.out;
  EXPECT_EQ(run.err, "");  // standard output alone tells what was written
  EXPECT_EQ(nlohmann::json::parse(run.out)["outputs"],
            nlohmann::json({"Prova Breve_7.sim", "Prova Breve_7.dat"}));
  EXPECT_EQ(file_names(out_), (std::vector<std::string>{"Prova Breve_7.dat", "Prova Breve_7.sim"}));
}

TEST_F(CompileCommand, CompilesTheFileAsThePackWritesIt) {
  // The pack writes CR LF line ends and nothing from the end sentinel on; past it here is a
  // record that would fail if it were read.
  write_file(route_, route_with("") + "riferimento fine del file\r\nnot the end\r\n");
  // LF-only line ends here, against the route's CR LF. The sand record after the sentinel would
  // end the run with code 25 if it were read.
  write_file(train_, train_with("") + "riferimento fine del file\nsabbia, 40000\n");
  const ToolRun run = compile();
  EXPECT_EQ(run.status, kToolSuccess) << run.err;
}

TEST_F(CompileCommand, FileFaultsEndWithStatus74) {
  write_file(route_, route_with(""));
  write_file(train_, train_with(""));
  // A plain file at the output path, so the output folder cannot be made there.
  write_file(out_, "a file where the folder should be");
  ToolRun run = compile();
  EXPECT_EQ(run.status, kToolFileFault);
  // The text on standard error names the output path that failed.
  EXPECT_NE(run.err.find(out_.string()), std::string::npos) << run.err;

  // Removes the first fault so that only the route fault below is in play.
  std::filesystem::remove(out_);
  std::filesystem::remove(route_);
  // A folder where the route file should be, so reading it fails.
  std::filesystem::create_directory(route_);
  run = compile({"--json"});
  EXPECT_EQ(run.status, kToolFileFault);
  const std::string message = nlohmann::json::parse(run.out)["message"];
  EXPECT_NE(message.find(route_.string()), std::string::npos) << message;
}

TEST_F(CompileCommand, UsageErrorsEndWithStatus64) {
  // In order: no arguments, an unknown command, compile with no options, no "--out", a line with
  // "../", a number with a backslash, and an unknown flag.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"build"},
      {"compile"},
      {"compile", "--route", "r", "--train", "t", "--line", "L", "--number", "1"},
      {"compile", "--route", "r", "--train", "t", "--line", "../L", "--number", "1", "--out", "o"},
      {"compile", "--route", "r", "--train", "t", "--line", "L", "--number", "a\\1", "--out", "o"},
      {"compile", "--route", "r", "--train", "t", "--line", "L", "--number", "1", "--out", "o",
       "--colour"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ToolRun result = run(args);
    EXPECT_EQ(result.status, kToolUsage);
    EXPECT_FALSE(result.err.empty());
    // A rejected command leaves the fixture's folder empty.
    EXPECT_TRUE(file_names(folder_.path()).empty());
  }
}

TEST_F(CompileCommand, HelpIsNotAnError) {
  const ToolRun result = run({"compile", "--help"});
  EXPECT_EQ(result.status, kToolSuccess);
  // The help text goes to standard output and mentions the "--no-profile" option.
  EXPECT_NE(result.out.find("--no-profile"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace scenario::tool
