#include "author/diagnostic_text.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "author/source_text.h"
#include "author_text/author_text.h"

namespace scenario::author {
namespace {

using check::Diagnostic;
using check::Level;

Diagnostic diagnostic(Level level, std::string code, check::SourceSpan where, std::string message) {
  Diagnostic d;
  d.level = level;
  d.code = std::move(code);
  d.where = where;
  d.message = std::move(message);
  return d;
}

TEST(DiagnosticText, PutsTheCaretUnderTheFieldAsTheLineShowsIt) {
  // Line 2 has a tab before the field; the file is code page text, so line 3's two bytes of
  // a UTF-8 letter are two letters of the code page, as the pack reads them, and line 4 has
  // one. Every line is shown as UTF-8.
  const SourceText route("[generale]\r\n\tsfondo uno, 1\r\nCITT\xC3\x80, 7\r\nCITT\xC0, 7\r\n");
  const ShownFiles files{"r.txt", "t.txt", &route, nullptr};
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
    EXPECT_EQ(human_text(one, files, false), c.shown);
  }
}

// A file saved as UTF-8 is compiled as code page text: the place is told in bytes of the file
// as saved, and the caret stands under the field in the line shown.
TEST(DiagnosticText, PointsAtTheFileAsSavedWhenItWasConverted) {
  const auto read = author::read_author_text("[generale]\nCITT\xC3\x80, 7\n\xE2\x82\xAC\x09x, 8\n",
                                             author::EncodingChoice::automatic);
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
  const ShownFiles files{"r.txt", "t.txt", nullptr, nullptr};
  Diagnostic d = diagnostic(Level::warning, "W13", {TextFile::route, 9, 1, 9, 2},
                            "\"pendenza, 1\r\n[fine]\r\n\" is lost");
  d.notes.push_back({{}, "a\0b\x1b[2Jc\x7f\td"s});
  const std::vector<Diagnostic> one{d};
  EXPECT_EQ(human_text(one, files, false),
            "r.txt:9:1: warning W13: \"pendenza, 1\\r\\n[fine]\\r\\n\" is lost\n"
            "note: a\\x00b\\x1B[2Jc\\x7F\td\n");
  EXPECT_EQ(gcc_text(one, files),
            "r.txt:9:1: warning: \"pendenza, 1\\r\\n[fine]\\r\\n\" is lost [W13]\n"
            "note: a\\x00b\\x1B[2Jc\\x7F\td\n");
}

TEST(DiagnosticText, ShowsNotesUnderTheirDiagnosticAndColoursOnlyWhenAsked) {
  const SourceText train("[generale]\nsegnale, 100\nsegnale, 100\n");
  const ShownFiles files{"r.txt", "t.txt", nullptr, &train};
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
  const std::string coloured = human_text(both, files, true);
  EXPECT_NE(coloured.find("\033[1mt.txt:3:10:\033[0m \033[1;31merror 16:\033[0m taken\n"),
            std::string::npos)
      << coloured;
  EXPECT_NE(coloured.find("\033[1;32m^~~\033[0m"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\033[1;36mnote W17:\033[0m"), std::string::npos) << coloured;

  EXPECT_EQ(gcc_text(both, files),
            "t.txt:3:10: error: taken [16]\n"
            "t.txt:2:10: note: held here\n"
            "note: and so on\n"
            "t.txt:2:10: note: marks [W17]\n");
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
  for (const auto& c : summaries) EXPECT_EQ(summary_line(c.diagnostics), c.summary);
}

TEST(DiagnosticText, TheSummaryLineIsInItalianWithItsPlurals) {
  const Diagnostic error = diagnostic(Level::error, "16", {}, "e");
  const Diagnostic warning = diagnostic(Level::warning, "W01", {}, "w");
  const Diagnostic note = diagnostic(Level::note, "W16", {}, "n");
  const struct {
    std::vector<Diagnostic> diagnostics;
    std::string summary;
  } summaries[] = {
      {{}, "nessun errore"},
      {{note}, "nessun errore, 1 nota"},
      {{note, note}, "nessun errore, 2 note"},
      {{warning, note, note}, "nessun errore, 1 avviso e 2 note"},
      {{warning, warning, note}, "nessun errore, 2 avvisi e 1 nota"},
      {{error, warning}, "1 errore e 1 avviso"},
      {{error, error, warning, note}, "2 errori, 1 avviso e 1 nota"},
  };
  for (const auto& c : summaries) {
    EXPECT_EQ(summary_line(c.diagnostics, messages::Language::it), c.summary);
  }
}

}  // namespace
}  // namespace scenario::author
