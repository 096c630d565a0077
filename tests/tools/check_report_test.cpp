/*
 * Tests how the scenario check reports what it finds. It covers the text renderers human_text and
 * gcc_text, with their excerpts, carets, escapes and colours, and the counted and summary_line
 * totals. It also runs the check and explain commands end to end through run_scenario, covering
 * exit statuses, option errors, exclusion, colour and the JSON report. Diagnostics are either
 * built by hand with the diagnostic helper or produced by check_texts, which compiles two
 * in-memory texts. The CheckTool fixture writes a default route and train into a temporary folder
 * before each test, and cases overwrite those files before every run, so each run sees only the
 * texts of its own case.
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

using author::counted;
using author::gcc_text;
using author::human_text;
using author::ShownFiles;
using author::SourceText;
using author::summary_line;
using testing::ToolRun;

// The check of two texts in memory, under the placeholder identity.
author::CheckResult check_texts(const std::string& route, const std::string& train) {
  // Only the compile part of the input is filled. The file names are fixed, so callers compare
  // codes, lines and messages rather than the names the diagnostics carry.
  author::CheckInput input;
  input.compile.route = {"route.txt", route};
  input.compile.train = {"train.txt", train};
  // The fixed names are plain ones like those that draw no W20 note in the name cases below, so
  // the cases here see only what their texts cause.
  input.compile.identity = author::placeholder_identity();
  return author::check_scenario(input);
}

using check::Diagnostic;
using check::Level;
using scenario::testing::file_names;
using scenario::testing::TempFolder;
using scenario::testing::write_file;

// Builds a diagnostic with an empty notes list, so the renderer tests need no compile. Code and
// message are moved in because the callers pass temporaries.
Diagnostic diagnostic(Level level, std::string code, check::SourceSpan where, std::string message) {
  Diagnostic d;
  d.level = level;
  d.code = std::move(code);
  d.where = where;
  d.message = std::move(message);
  return d;
}

// Spans count columns in the bytes of the text the compile read. The excerpt, though, is printed
// as UTF-8, so the caret line must follow the shown characters rather than the bytes.
TEST(DiagnosticText, PutsTheCaretUnderTheFieldAsTheLineShowsIt) {
  // Line 2 has a tab before the field; the file is code page text, so line 3's two bytes of
  // a UTF-8 letter are two letters of the code page, as the pack reads them, and line 4 has
  // one. Every line is shown as UTF-8.
  const SourceText route("[generale]\r\n\tsfondo uno, 1\r\nCITT\xC3\x80, 7\r\nCITT\xC0, 7\r\n");
  // Only the route text is supplied. The train pointer is null, and the train case relies on that
  // to print a location without an excerpt.
  const ShownFiles files{"r.txt", "t.txt", &route, nullptr};
  // A span gives the file, the first line and column, and the last line and column, with the end
  // column one past the last marked byte. For example, {2,2,2,12} marks ten bytes, drawn as the
  // source's tab copied under itself, a caret and nine tildes.
  const struct {
    check::SourceSpan where;
    std::string shown;
  } cases[] = {
      {{TextFile::route, 2, 2, 2, 12},
       "r.txt:2:2: warning W02: m\n    2 | \tsfondo uno, 1\n      | \t^~~~~~~~~~\n"},
      // The span is byte 9 of line 3: "7" behind the two letters "\xC3\x80" stand for.
      {{TextFile::route, 3, 9, 3, 10},
       "r.txt:3:9: warning W02: m\n    3 | CITT\xC3\x83\xE2\x82\xAC, 7\n      |         ^\n"},
      {{TextFile::route, 4, 8, 4, 9},
       "r.txt:4:8: warning W02: m\n    4 | CITT\xC3\x80, 7\n      |        ^\n"},
      // A span running past its line is cut at the line's end.
      {{TextFile::route, 2, 13, 3, 2},
       "r.txt:2:13: warning W02: m\n    2 | \tsfondo uno, 1\n      | \t           ^~\n"},
      // Without a column there is the line but no caret; without a line, no excerpt.
      {{TextFile::route, 2, 0, 2, 0}, "r.txt:2: warning W02: m\n    2 | \tsfondo uno, 1\n"},
      {{TextFile::route, 0, 0, 0, 0}, "r.txt: warning W02: m\n"},
      // A file that could not be read shows no excerpt; no file, no location.
      {{TextFile::train, 3, 1, 3, 2}, "t.txt:3:1: warning W02: m\n"},
      {{TextFile::none, 0, 0, 0, 0}, "warning W02: m\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::vector<Diagnostic> one{diagnostic(Level::warning, "W02", c.where, "m")};
    // Passing false turns colour off, so the expected strings hold no escape sequences.
    EXPECT_EQ(human_text(one, files, false), c.shown);
  }
}

// A file saved as UTF-8 is compiled as code page text: the place is told in bytes of the file
// as saved, and the caret stands under the field in the line shown.
TEST(DiagnosticText, PointsAtTheFileAsSavedWhenItWasConverted) {
  // The UTF-8 text is converted to code page text. Each multi-byte letter becomes one byte of the
  // compile's text, while the reported column stays a byte of the file as saved.
  const auto read = author::read_author_text("[generale]\nCITT\xC3\x80, 7\n\xE2\x82\xAC\x09x, 8\n",
                                             author::EncodingChoice::automatic);
  // std::get throws if the read returned anything but an AuthorText, which would end the test with
  // an error.
  const SourceText route(std::get<author::AuthorText>(read));
  const ShownFiles files{"r.txt", "t.txt", &route, nullptr};
  const struct {
    check::SourceSpan where;  // in the code page text the compile read
    std::string shown;
  } cases[] = {
      {{TextFile::route, 2, 8, 2, 9},
       "r.txt:2:9: warning W02: m\n    2 | CITT\xC3\x80, 7\n      |        ^\n"},
      {{TextFile::route, 3, 3, 3, 4},
       "r.txt:3:5: warning W02: m\n    3 | \xE2\x82\xAC\tx, 8\n      |  \t^\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::vector<Diagnostic> one{diagnostic(Level::warning, "W02", c.where, "m")};
    EXPECT_EQ(human_text(one, files, false), c.shown);
  }
}

// A quoted field may run over a line end, and any field may hold control bytes: the message
// that quotes it stays on its line in both forms, the bytes shown as escapes.
TEST(DiagnosticText, AMessageKeepsToItsLineWhateverTheTextItQuotes) {
  using namespace std::string_literals;
  // Both texts are null, so neither form prints an excerpt and the output is only the header and
  // the note.
  const ShownFiles files{"r.txt", "t.txt", nullptr, nullptr};
  // The CR LF pairs inside the message are printed as the escapes \r\n, so the message never
  // breaks onto a new output line.
  Diagnostic d = diagnostic(Level::warning, "W13", {TextFile::route, 9, 1, 9, 2},
                            "\"pendenza, 1\r\n[fine]\r\n\" is lost");
  // The s suffix builds a std::string that keeps the embedded NUL; a plain literal would stop
  // there. The NUL, ESC and DEL bytes come out as \x escapes with upper-case hex, while the tab
  // passes through unchanged.
  d.notes.push_back({{}, "a\0b\x1b[2Jc\x7f\td"s});
  const std::vector<Diagnostic> one{d};
  EXPECT_EQ(human_text(one, files, false),
            "r.txt:9:1: warning W13: \"pendenza, 1\\r\\n[fine]\\r\\n\" is lost\n"
            "note: a\\x00b\\x1B[2Jc\\x7F\td\n");
  // The gcc form names only the level after the location and moves the code into brackets at the
  // end of the line.
  EXPECT_EQ(gcc_text(one, files),
            "r.txt:9:1: warning: \"pendenza, 1\\r\\n[fine]\\r\\n\" is lost [W13]\n"
            "note: a\\x00b\\x1B[2Jc\\x7F\td\n");
}

// Notes print directly under their own diagnostic. A note with a place gets an excerpt like a
// diagnostic, and one without a place gets a bare "note:" line.
TEST(DiagnosticText, ShowsNotesUnderTheirDiagnosticAndColoursOnlyWhenAsked) {
  const SourceText train("[generale]\nsegnale, 100\nsegnale, 100\n");
  // Only the train text is given, and every span here points into it.
  const ShownFiles files{"r.txt", "t.txt", nullptr, &train};
  // A numeric code is printed after the level ("error 16:"). A W code on a note-level diagnostic
  // prints as "note W17:".
  Diagnostic d = diagnostic(Level::error, "16", {TextFile::train, 3, 10, 3, 13}, "taken");
  d.notes.push_back({{TextFile::train, 2, 10, 2, 13}, "held here"});
  d.notes.push_back({{}, "and so on"});
  const std::vector<Diagnostic> both{
      d, diagnostic(Level::note, "W17", {TextFile::train, 2, 10, 2, 13}, "marks")};
  EXPECT_EQ(human_text(both, files, false),
            "t.txt:3:10: error 16: taken\n"
            "    3 | segnale, 100\n"
            "      |          ^~~\n"
            "t.txt:2:10: note: held here\n"
            "    2 | segnale, 100\n"
            "      |          ^~~\n"
            "note: and so on\n"
            "t.txt:2:10: note W17: marks\n"
            "    2 | segnale, 100\n"
            "      |          ^~~\n");
  // With colour on, the location is bold, the error label bold red, the caret bold green and a
  // note label bold cyan, each closed by a reset.
  const std::string coloured = human_text(both, files, true);
  EXPECT_NE(coloured.find("\033[1mt.txt:3:10:\033[0m \033[1;31merror 16:\033[0m taken\n"),
            std::string::npos)
      << coloured;
  EXPECT_NE(coloured.find("\033[1;32m^~~\033[0m"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\033[1;36mnote W17:\033[0m"), std::string::npos) << coloured;

  // The gcc form prints no excerpts, so each diagnostic and each note takes exactly one line.
  EXPECT_EQ(gcc_text(both, files),
            "t.txt:3:10: error: taken [16]\n"
            "t.txt:2:10: note: held here\n"
            "note: and so on\n"
            "t.txt:2:10: note: marks [W17]\n");
  // counted joins its non-zero totals with "and", uses the plural past one, and returns an empty
  // string for no diagnostics.
  EXPECT_EQ(counted(both), "1 error and 1 note");
  EXPECT_EQ(counted({}), "");
  const std::vector<Diagnostic> three{d, diagnostic(Level::warning, "W01", {}, "a"),
                                      diagnostic(Level::warning, "W01", {}, "b")};
  EXPECT_EQ(counted(three), "1 error and 2 warnings");

  const Diagnostic warning = diagnostic(Level::warning, "W01", {}, "w");
  const Diagnostic note = diagnostic(Level::note, "W16", {}, "n");
  const struct {
    std::vector<Diagnostic> diagnostics;
    std::string summary;
  } summaries[] = {
      {{}, "no errors"},
      {{note}, "no errors, 1 note"},
      {{note, note}, "no errors, 2 notes"},
      {{warning, note, note}, "no errors, 1 warning and 2 notes"},
      {{d, warning}, "1 error and 1 warning"},
  };
  // summary_line opens with "no errors" when no error is present and then lists the other counts
  // after a comma. When an error is present it reads like counted.
  for (const auto& c : summaries) EXPECT_EQ(summary_line(c.diagnostics), c.summary);
}

// Every test starts from a route of 5000 m with an empty curve section and an empty train. Cases
// rewrite these files to set up what they need.
class CheckTool : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(route_, "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n");
    write_file(train_, "[generale]\n[fine]\n");
  }

  // The run goes through run_scenario in process. The returned ToolRun carries the status and the
  // captured standard output and error.
  ToolRun run(std::vector<std::string> args) { return testing::run_scenario(std::move(args)); }

  // Extra options are appended after the two file options, so every case passes both files.
  ToolRun check(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"check", "--route", route_.string(), "--train",
                                     train_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }

  // folder_ must stay declared before route_ and train_, because their initialisers use it and
  // members are initialised in declaration order.
  TempFolder folder_;
  std::filesystem::path route_ = folder_ / "route.txt";
  std::filesystem::path train_ = folder_ / "train.txt";

 private:
};

// Warnings and notes alone leave the status at success. --werror turns a warning into failure but
// not a note, and excluding the warning's code removes it from that count. The output form does
// not change the status.
TEST_F(CheckTool, ExitStatusFollowsTheCompileAndWerror) {
  const std::string warning = "[generale]\nvelocita, 0, 30, 40\n[fine]\n";  // W05
  const std::string note = "[generale]\nvelocita, 0, 32\n[fine]\n";         // W18
  const std::string failure = "[generale]\nvelocita, 20000, 30\n[fine]\n";  // 15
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
  // The train file is rewritten before each run, so no case depends on the one before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(train_, c.train);
    const ToolRun result = check(c.extra);
    // On a mismatch, standard error is printed to show what the check reported.
    EXPECT_EQ(result.status, c.status) << result.err;
  }
  // The error box, and a route that leaves no cells.
  write_file(train_, "[generale]\n[fine]\n");
  // This route sets a direction board with X at 0 m; the JSON test shows the same board reaching
  // the error box, code 1250. Once that route is checked, it is replaced by one without a length.
  write_file(route_, "[generale]\nlunghezza percorso, 5000\n[curve]\ncartello_indicatore, 0, X\n");
  EXPECT_EQ(check().status, kToolRecordedFailure);
  // Without "lunghezza percorso" the parse leaves no cells, which is a recorded failure and is
  // said on standard error.
  write_file(route_, "[generale]\n[curve]\n[fine]\n");
  const ToolRun nothing = check();
  EXPECT_EQ(nothing.status, kToolRecordedFailure);
  EXPECT_NE(nothing.err.find("the parse left no cells"), std::string::npos) << nothing.err;
}

// A file that cannot be read stops the command with the file-fault status. A route that does not
// exist is instead reported as an ordinary diagnostic.
TEST_F(CheckTool, AFileThatCannotBeReadEndsWith74AndAMissingOneIsMetMissing) {
  // The route path given here is the temporary folder itself, which cannot be read as a file.
  const ToolRun unreadable =
      run({"check", "--route", folder_.path().string(), "--train", train_.string()});
  EXPECT_EQ(unreadable.status, kToolFileFault);
  EXPECT_NE(unreadable.err.find("cannot go on"), std::string::npos) << unreadable.err;

  // Once removed, the route is reported as error 101 with a note, and the status is a recorded
  // failure rather than a file fault.
  std::filesystem::remove(route_);
  const ToolRun missing = check({"--format", "gcc"});
  EXPECT_EQ(missing.status, kToolRecordedFailure);
  // The gcc form adds no summary, so standard error holds exactly the error and its note.
  EXPECT_EQ(missing.err, route_.string() +
                             ": error: the route file does not exist [101]\n"
                             "note: the parse left no cells, so the pack writes no binary file\n");
}

// Each case is rejected with the usage status and some text on standard error, whichever command
// it names.
TEST_F(CheckTool, CommandLineMistakesEndWith64) {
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
  // --help is not a mistake: it succeeds and prints on standard output.
  const ToolRun help = run({"check", "--help"});
  EXPECT_EQ(help.status, kToolSuccess);
  EXPECT_NE(help.out.find("--werror"), std::string::npos) << help.out;
}

TEST_F(CheckTool, ExplainPrintsOnStandardOutput) {
  // The code is accepted in lower case without its leading zero.
  const ToolRun result = run({"explain", "w6"});
  EXPECT_EQ(result.status, kToolSuccess);
  // rfind from position 0 tests for a prefix, so the output must begin with the code in upper case
  // with two digits and its level.
  EXPECT_EQ(result.out.rfind("W06 (warning): ", 0), 0u) << result.out;
  EXPECT_EQ(result.err, "");
}

// Codes given to --exclude may be in lower case and may be joined by commas. Excluding every
// diagnostic leaves only the summary in the human form.
TEST_F(CheckTool, ExcludedCodesAreNotReportedAndColourIsAsAsked) {
  write_file(train_, "[generale]\nvelocita, 0, 32, 40\n[fine]\n");  // W18 and W05
  const ToolRun both = check({"--format", "gcc"});
  EXPECT_NE(both.err.find("[W05]"), std::string::npos) << both.err;
  EXPECT_NE(both.err.find("[W18]"), std::string::npos) << both.err;
  const ToolRun one = check({"--format", "gcc", "--exclude", "w18"});
  EXPECT_NE(one.err.find("[W05]"), std::string::npos) << one.err;
  EXPECT_EQ(one.err.find("[W18]"), std::string::npos) << one.err;
  const ToolRun none = check({"--exclude", "W05,W18"});
  EXPECT_EQ(none.err, "no errors\n");
  // With W05 excluded, the W18 note remains and the summary counts it.
  const std::string one_note = check({"--exclude", "W05"}).err;
  EXPECT_TRUE(one_note.ends_with("\nno errors, 1 note\n")) << one_note;
  // The forms for tools add no summary.
  EXPECT_EQ(check({"--format", "gcc", "--exclude", "W05,W18"}).err, "");

  // Standard error here is no terminal: colour only when asked for.
  EXPECT_EQ(check().err.find('\033'), std::string::npos);
  // "never" gives the same output as the default here, where standard error is captured.
  EXPECT_EQ(check({"--color", "never"}).err.find('\033'), std::string::npos);
  // "always" colours the warning label bold magenta.
  EXPECT_NE(check({"--color", "always"}).err.find("\033[1;35mwarning W05:"), std::string::npos);
}

// Two signals at the same 2000 m give error 16. It is placed on the second record, with a note
// pointing at the first.
TEST_F(CheckTool, JsonHoldsTheOutcomeAndEveryDiagnostic) {
  write_file(train_,
             "[generale]\nsegnale, 2000, 0,0,0,0,0,0,0,0,0,0\nsegnale, 2000, 0,0,0,0,0,0,0,0,0,0\n"
             "[fine]\n");
  // In JSON form the whole report goes to standard output, and standard error stays empty.
  const ToolRun run = check({"--format", "json"});
  EXPECT_EQ(run.err, "");
  // parse throws on text that is not JSON, so a malformed report fails the test.
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["outcome"],
            nlohmann::json::parse(R"({"code": 16, "position": 2000, "fatal": null})"));
  // ASSERT stops the test before the indexing below could read an element that does not exist.
  ASSERT_EQ(report["diagnostics"].size(), 1u) << run.out;
  const nlohmann::json& d = report["diagnostics"][0];
  // The file field holds the path exactly as it was given on the command line.
  EXPECT_EQ(d["file"], train_.string());
  EXPECT_EQ(d["line"], 3);
  EXPECT_EQ(d["column"], 10);
  EXPECT_EQ(d["endLine"], 3);
  // The end column is one past the last byte: columns 10 to 13 hold "2000", so the end is 14.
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
  // The error box gives an outcome whose code is 0, whose position is null and whose fatal value
  // is 1250. The matching diagnostic carries "1250" as a string code, with a null file and line.
  const nlohmann::json box = nlohmann::json::parse(check({"--format", "json"}).out);
  EXPECT_EQ(box["outcome"],
            nlohmann::json::parse(R"({"code": 0, "position": null, "fatal": 1250})"));
  EXPECT_EQ(box["diagnostics"][0]["file"], nullptr);
  EXPECT_EQ(box["diagnostics"][0]["line"], nullptr);
  EXPECT_EQ(box["diagnostics"][0]["code"], "1250");
  write_file(route_, "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n");
  // A clean check lists an empty array rather than null or nothing.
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
    // The expected order is the order of the report, matched by file path.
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
    // Each case uses its own file names in the folder. The files are removed at the end so the
    // next case does not see them.
    const std::filesystem::path route_file = folder_ / c.route_name;
    const std::filesystem::path train_file = folder_ / c.train_name;
    write_file(route_file, route);
    write_file(train_file, train);
    std::vector<std::string> args = {"check",   "--route",           route_file.string(),
                                     "--train", train_file.string(), "--format",
                                     "json"};
    // An empty identity list leaves the check to judge the names by their shape alone.
    args.insert(args.end(), c.identity.begin(), c.identity.end());
    const ToolRun json = run(args);
    // W20 is a note, so even a noted file leaves the status at success.
    EXPECT_EQ(json.status, kToolSuccess);
    std::vector<std::string> noted;
    const nlohmann::json report = nlohmann::json::parse(json.out);
    // Every diagnostic here must be a W20 note on a whole file (null line) whose message says the
    // pack deletes the file.
    for (const nlohmann::json& d : report["diagnostics"]) {
      EXPECT_EQ(d["code"], "W20");
      EXPECT_EQ(d["level"], "note");
      EXPECT_EQ(d["line"], nullptr);
      EXPECT_NE(d["message"].get<std::string>().find("deletes it"), std::string::npos);
      // Any diagnostic not on the route file is counted as the train's.
      noted.push_back(d["file"] == route_file.string() ? "route" : "train");
    }
    EXPECT_EQ(noted, c.noted) << json.out;
    std::filesystem::remove(route_file);
    std::filesystem::remove(train_file);
  }

  // In the human form: the file, the note, and the summary counting it.
  const std::filesystem::path named = folder_ / "Collina_linea.txt";
  write_file(named, route);
  write_file(train_, train);
  const ToolRun human = run({"check", "--route", named.string(), "--train", train_.string()});
  // The human form opens with the route's path and the W20 note, naming the line taken from the
  // file name.
  EXPECT_EQ(human.err.rfind(named.string() + ": note W20: the route file is named "
                                             "as a pack for line \"Collina\" names its own copy",
                            0),
            0u)
      << human.err;
  EXPECT_NE(human.err.find("\nno errors, 1 note\n"), std::string::npos) << human.err;
  // Excluding W20 leaves the plain summary.
  EXPECT_EQ(
      run({"check", "--route", named.string(), "--train", train_.string(), "--exclude", "W20"}).err,
      "no errors\n");
}

// A case expects a final diagnostic with the given code. Its leading notes must sit on the given
// lines, with 0 meaning a note without a line, and each must contain the given text.
struct NotesCase {
  const char* what;
  std::string route;
  std::string train;
  std::string code;
  std::vector<std::pair<std::int32_t, std::string>> notes;  // line (0: none) and a part of it
};

// These cases call check_texts directly rather than the tool, so the test reads the diagnostic
// structure and not rendered text.
TEST_F(CheckTool, AFailureNamesTheOtherPlacesInvolved) {
  const std::string plain_route = "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n";
  // Field tails are shared by the station and signal records so that each case shows only the
  // position and the values that matter.
  const std::string station_rest = ", 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, F\n";
  const std::string signal_rest = ", 0,0,0,0,0,0,0,0,0,0\n";
  const std::vector<NotesCase> cases = {
      {"a signal on a station's stop cell",
       plain_route,
       "[generale]\nstazione, 1000, 12, 300" + station_rest + "segnale, 1050" + signal_rest +
           "[fine]\n",
       "16",
       {{2, "cell 22 already holds the stop point of the station placed here"}}},
      {"a signal on a direction board",
       "[generale]\nlunghezza percorso, 5000\n[curve]\ncartello_indicatore, 2000, X\n[fine]\n",
       "[generale]\nsegnale, 2000" + signal_rest + "[fine]\n",
       "16",
       {{4, "cell 41 already holds the direction board placed here"}}},
      {"a warning point on a signal",
       plain_route,
       "[generale]\nsegnale, 1800" + signal_rest +
           "rallentamento, 3000, 60, 200, 0, 0, 0\n[fine]\n",
       "17",
       {{2, "cell 37, the warning point 1200 m before the start, already holds the signal"}}},
      {"approach cells on a signal",
       plain_route,
       "[generale]\nsegnale, 1700" + signal_rest +
           "rallentamento, 3000, 60, 200, 0, 1, 0\n[fine]\n",
       "20",
       {{2, "approach cell 35 already holds the signal placed here"}}},
      {"a code change on a slowdown's end",
       plain_route,
       "[generale]\nrallentamento, 3000, 60, 200, 0, 0, 0\nabbattimento, 3250, 1\n[fine]\n",
       "7",
       {{2, "cell 65 already holds the end of the slowdown placed here"}}},
      {"stations too close",
       plain_route,
       "[generale]\nstazione, 1000, 12, 300" + station_rest + "stazione, 1600, 12, 300" +
           station_rest + "[fine]\n",
       "22",
       {{2, "the previous station's zone ends at 1150 m, and this one's begins at 1450 m"}}},
      {"a record short of fields",
       plain_route,
       "[generale]\nvelocita, 0\naderenza, 0, 100\n[fine]\n",
       "25",
       {{2, "needs 2 fields, but its line holds 1, so the pack read on into line 3"}}},
      {"a record cut short by the end of the file",
       plain_route,
       "[generale]\nvelocita, 0",
       "25",
       {{2, "needs 2 fields, and the file ends inside it"}}},
      {"a route without its length",
       "[generale]\n[curve]\npendenza, 100, 1\n[fine]\n",
       "[generale]\n[fine]\n",
       "25",
       {{0, "gives no \"lunghezza percorso\""}}},
      {"a station beyond the cells",
       plain_route,
       "[generale]\nstazione, 11500, 12, 300" + station_rest + "[fine]\n",
       "15",
       {{2, "a station needs its position + 800 m within them, so at most 11200 m"}}},
      {"a slowdown ending beyond the cells",
       plain_route,
       "[generale]\nrallentamento, 11000, 60, 2000, 0, 0, 0\n[fine]\n",
       "15",
       {{2, "its end, at 13000 m, lies beyond the last cell, cell 240"}}},
      {"a progressive off the cells",
       "[generale]\nlunghezza percorso, 5000\nprogressiva chilometrica uno, 0, 125, 0\n[curve]\n"
       "[fine]\n",
       "[generale]\n[fine]\n",
       "2",
       {{3, "this value of \"progressiva chilometrica uno\" is not a multiple of 50"}}},
      {"no room before a signal",
       plain_route,
       "[generale]\nabbattimento, 1900, 0\nabbattimento, 1950, 0\nsegnale, 1950" + signal_rest +
           "rallentamento, 3200, 120, 200, 0, 0, 0\n[fine]\n",
       "11",
       {{4, "cell 40 holds the signal placed here"},
        {3, "the cell before it, cell 39, holds the code cut placed here"},
        {2, "the cell before it, cell 38, holds the code cut placed here"}}},
  };
  // Each case checks the last diagnostic and its first notes in order.
  for (const NotesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const author::CheckResult outcome = check_texts(c.route, c.train);
    ASSERT_FALSE(outcome.diagnostics.empty());
    // The failure is expected to be the last diagnostic; any warnings or notes come before it.
    const check::Diagnostic& error = outcome.diagnostics.back();
    ASSERT_EQ(error.code, c.code) << error.message;
    // At least the expected notes must exist. Extra notes after them are not compared.
    ASSERT_GE(error.notes.size(), c.notes.size());
    for (std::size_t k = 0; k < c.notes.size(); ++k) {
      EXPECT_EQ(error.notes[k].where.line, c.notes[k].first) << error.notes[k].message;
      EXPECT_NE(error.notes[k].message.find(c.notes[k].second), std::string::npos)
          << error.notes[k].message;
    }
  }
}

// The scenarios of this repository check clean, or with notes a reader agrees with: the
// shipped stations of type 28 have no stop cell, and the two packs made to reach the error box
// reach it, naming the board at 0 m.
TEST(CheckScenarios, TheRepositorysScenariosCheckAsExpected) {
  // SCENARIO_SOURCE_DIR is not defined in this file and must expand to the root of the source
  // tree.
  const std::filesystem::path root = SCENARIO_SOURCE_DIR;
  const std::filesystem::path shipped = root / "scenarios/vallombra_marina";
  const std::filesystem::path tools = root / "tests/tools/scenarios";
  const struct {
    std::filesystem::path route;
    std::filesystem::path train;
    std::vector<std::string> codes;
    int status;
  } cases[] = {
      {shipped / "route.txt", shipped / "train.txt", {"W16", "W16"}, kToolSuccess},
      {tools / "collina/route.txt", tools / "collina/train.txt", {}, kToolSuccess},
      {tools / "report_sampler/route.txt", tools / "report_sampler/train.txt", {}, kToolSuccess},
      {shipped / "route.txt", root / "tests/windows/second_train/train.txt", {}, kToolSuccess},
      {tools / "marker_taken/route.txt",
       tools / "marker_taken/train.txt",
       {"1250"},
       kToolRecordedFailure},
      {root / "tests/windows/board_at_zero/route.txt",
       shipped / "train.txt",
       {"W16", "W16", "1250"},
       kToolRecordedFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route.string());
    // The files are read from disk and checked in memory, so the names in the diagnostics are the
    // fixed ones from check_texts.
    const author::CheckResult outcome =
        check_texts(scenario::testing::read_file(c.route), scenario::testing::read_file(c.train));
    std::vector<std::string> codes;
    for (const check::Diagnostic& d : outcome.diagnostics) codes.push_back(d.code);
    // The codes are compared in order, so the expected notes must come before the error.
    EXPECT_EQ(codes, c.codes);
    // exit_status maps the result to the same statuses the command returns.
    EXPECT_EQ(author::exit_status(outcome), c.status);
    // This applies to runs expecting only 1250 and to runs that actually produced three codes. In
    // those, the last diagnostic's first note must name the direction board.
    if (c.codes == std::vector<std::string>{"1250"} || codes.size() == 3) {
      ASSERT_FALSE(outcome.diagnostics.back().notes.empty());
      EXPECT_NE(outcome.diagnostics.back().notes[0].message.find("the direction board"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace scenario::tool
