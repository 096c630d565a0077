/*
 * Tests explain_text, which returns the help text for an error number, a check code or a record or
 * section keyword. It also tests nearest_explained_word, which suggests the closest keyword for a
 * word that matches none. The tests walk error_meanings, all_findings, format::records and
 * format::sections, requiring each entry to be explained with its heading, fields and example
 * within 78 columns. Each example, run through check_scenario beside a plain other file, must give
 * its own code, and the README must carry a row for every check code.
 */
#include "author/explain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "author/check.h"
#include "author/format_explanation.h"
#include "check/failure_explanations.h"
#include "check/finding.h"
#include "format/format_catalog.h"
#include "model/error_meanings.h"
#include "support/test_support.h"

namespace scenario::author {
namespace {

TEST(Explain, EveryCodeOfTheSystemHasAnExplanation) {
  std::vector<FailureCode> meant;
  for (const ErrorMeaning& m : error_meanings()) {
    meant.push_back(m.code);
    const std::string number = std::to_string(code_number(m.code));
    SCOPED_TRACE(number);
    const auto text = explain_text(number);
    ASSERT_TRUE(text.has_value());
    // rfind with a start of 0 only matches at position 0, so this is a starts-with test.
    EXPECT_EQ(text->rfind("error " + number + ": " + std::string(m.meaning), 0), 0u) << *text;
    EXPECT_NE(text->find("Example"), std::string::npos);
    EXPECT_NE(text->find("Fix:"), std::string::npos);
  }
  // The explained failures must equal the meant codes in the same order, so a meaning without an
  // explanation, or the reverse, fails here.
  const auto explained = check::explained_failures();
  EXPECT_EQ(std::vector<FailureCode>(explained.begin(), explained.end()), meant);

  for (const check::Finding finding : check::all_findings()) {
    const std::string code = check::finding_code(finding);
    SCOPED_TRACE(code);
    const auto text = explain_text(code);
    ASSERT_TRUE(text.has_value());
    // Findings carry no number: their heading is the code followed by the level taken from their
    // explanation.
    const std::string level =
        check::explanation(finding).level == check::Level::note ? "note" : "warning";
    EXPECT_EQ(text->rfind(code + " (" + level + "): ", 0), 0u) << *text;
  }
}

// Case is ignored and a missing leading zero is filled in, so w6 reads as W06. The number 14, W00,
// trailing text, empty input and a negative number give nothing, and W21 lies past the last
// explained check code.
TEST(Explain, ReadsCodesAsAuthorsWriteThem) {
  const struct {
    const char* given;
    std::optional<std::string> heading;
  } cases[] = {
      {"16", "error 16: "},    {"W06", "W06 (warning): "}, {"w6", "W06 (warning): "},
      {"W14", "W14 (note): "}, {"14", std::nullopt},       {"W00", std::nullopt},
      {"W19", "W19 (note): "}, {"16x", std::nullopt},      {"", std::nullopt},
      {"-1", std::nullopt},    {"W20", "W20 (note): "},    {"W21", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const auto text = explain_text(c.given);
    ASSERT_EQ(text.has_value(), c.heading.has_value());
    if (text) {
      EXPECT_EQ(text->rfind(*c.heading, 0), 0u) << *text;
    }
  }
}

// Keywords match in any case, and curvad4 and ripetizione segnali 4 codici lead to the record they
// belong to. Section heads are found with or without brackets, while a misspelling or two keywords
// together give nothing.
TEST(Explain, NamesRecordsAndSectionsAsAuthorsWriteThem) {
  const struct {
    const char* given;
    std::optional<std::string> heading;
  } cases[] = {
      {"stazione", "stazione: a station of the train's run"},
      {"STAZIONE", "stazione: "},
      {"curvad4", "curva: a curve of the plan of the line\n"},
      {"ripetizione segnali 4 codici", "ripetizione segnali 9 codici: "},
      {"[segnali]", "[segnali]: a section head of the train file\n"},
      {"segnali", "[segnali]: a section head of the train file\n"},
      {"generale", "[generale]: a section head of the route and the train file\n"},
      {"[pendenze]", "[pendenze]: a section head of the route file\n"},
      {"sfondo", std::nullopt},
      {"stazone", std::nullopt},
      {"segnale stazione", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const auto text = explain_text(c.given);
    ASSERT_EQ(text.has_value(), c.heading.has_value());
    if (text) {
      EXPECT_EQ(text->rfind(*c.heading, 0), 0u) << *text;
    }
  }
}

// The lines of `text`, each checked to fit the width explain keeps to.
void expect_narrow(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Each line, counted in bytes, must keep within 78 columns.
    EXPECT_LE(end - start, 78u) << text.substr(start, end - start);
    start = end + 1;
  }
}

TEST(Explain, EveryRecordAndSectionIsExplained) {
  for (const format::Record& record : format::records()) {
    const std::string keyword(record.rule->record.name);
    SCOPED_TRACE(keyword);
    const auto text = explain_text(keyword);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->rfind(keyword + ": " + std::string(record.summary) + "\n", 0), 0u) << *text;
    expect_narrow(*text);
    // Every field in its place, in order, then the example as written.
    std::size_t at = text->find("Fields after the keyword, in order:\n");
    ASSERT_NE(at, std::string::npos) << *text;
    for (std::size_t k = 0; k < record.fields.size(); ++k) {
      const std::string head =
          "\n  " + std::to_string(k + 1) + ". " + std::string(record.fields[k].name) + " (";
      // Each search starts where the previous field was found, so fields out of order fail even
      // when all of them are present.
      at = text->find(head, at);
      ASSERT_NE(at, std::string::npos) << head << "\n" << *text;
    }
    // The example must come after the last field, under a line ending in "file:" and indented four
    // spaces.
    EXPECT_NE(text->find("file:\n    " + std::string(record.example) + "\n", at), std::string::npos)
        << *text;
    const bool significant = record.rule->letter_case == LetterCase::significant;
    // The phrase must appear for records whose letter case is significant and must be absent for
    // all others.
    EXPECT_EQ(text->find("letter case counts") != std::string::npos, significant) << *text;
  }
  for (const format::Section& section : format::sections()) {
    SCOPED_TRACE(std::string(section.head));
    // A section is looked up both by its head and by its key, and both must give a heading that
    // starts with the head.
    for (const std::string_view word : {section.head, section.key}) {
      const auto text = explain_text(word);
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(text->rfind(std::string(section.head) + ": a section head of ", 0), 0u) << *text;
      EXPECT_NE(text->find(std::string(section.purpose.substr(0, 20))), std::string::npos);
      expect_narrow(*text);
    }
  }
}

TEST(Explain, AWordOfNoRecordOrSectionGetsTheNearestOne) {
  const struct {
    const char* given;
    std::optional<std::string> nearest;
  } cases[] = {
      {"stazone", "stazione"}, {"stazioen", "stazione"}, {"[segnal]", "[segnali]"},
      {"[curv]", "[curve]"},   {"curvad7", "curvad1"},   {"ralentamento", "rallentamento"},
      {"W99", std::nullopt},   {"zzzz", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    // Dropped or swapped letters still reach a keyword, a bracketed word gets a bracketed section,
    // and curvad7 goes to curvad1. Check codes and words far from any keyword give none.
    EXPECT_EQ(nearest_explained_word(c.given), c.nearest);
  }
}

TEST(Explain, LinesAreWrappedAndTheExampleIsShownAsWritten) {
  const std::string text = *explain_text("W06");
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    EXPECT_LE(end - start, 78u) << text.substr(start, end - start);
    start = end + 1;
  }
  // The example keeps its own line breaks, each line indented four spaces, instead of being
  // wrapped with the prose.
  EXPECT_NE(text.find("Example, in a route file:\n    [generale]\n    lunghezza percorso, 5000\n"
                      "    [curve]\n    cartello_indicatore, 1350, (DEV, U.)\n    [fine]\n"),
            std::string::npos)
      << text;
}

// The examples are real: checked beside the plain other file, each gives its own code.
TEST(Explain, EveryExampleGivesItsCode) {
  const std::string plain_route = "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n";
  const std::string plain_train = "[generale]\n[fine]\n";

  const auto run = [&](const check::Example& example) {
    CheckInput input;
    // Only the file that the example belongs to gets the example text; the other gets the plain
    // text, so any diagnostic comes from the example.
    input.compile.route = {
        "route.txt", std::string(example.file == TextFile::route ? example.text : plain_route)};
    input.compile.train = {
        "train.txt", std::string(example.file == TextFile::train ? example.text : plain_train)};
    input.compile.identity = placeholder_identity();
    return check_scenario(input);
  };
  for (const check::Finding finding : check::all_findings()) {
    SCOPED_TRACE(check::finding_code(finding));
    const check::Example& example = check::explanation(finding).example;
    if (example.file == TextFile::none) continue;  // about a file's name, not its text
    const CheckResult outcome = run(example);
    // A finding's example must compile without a failure and give exactly one diagnostic, carrying
    // the finding's own code.
    EXPECT_EQ(outcome.facts.error_code, FailureCode::none);
    std::vector<std::string> codes;
    for (const check::Diagnostic& d : outcome.diagnostics) codes.push_back(d.code);
    EXPECT_EQ(codes, std::vector<std::string>{check::finding_code(finding)});
  }
  for (FailureCode code : check::explained_failures()) {
    SCOPED_TRACE(code_number(code));
    const auto e = check::failure_explanation(code);
    if (e->example.file == TextFile::none) continue;  // told in words: too large, or no file
    const CheckResult outcome = run(e->example);
    // These two codes show up as the fatal fact while the error code stays none, so their examples
    // are checked there.
    if (code == FailureCode::marker_in_use || code == FailureCode::integrity_code_in_use) {
      EXPECT_EQ(outcome.facts.fatal, code);
      EXPECT_EQ(outcome.facts.error_code, FailureCode::none);
    } else {
      EXPECT_EQ(outcome.facts.error_code, code);
    }
  }
}

TEST(Explain, TheReadmeListsEveryCheckCode) {
  const std::string readme = scenario::testing::read_file(SCENARIO_README);
  for (const check::Finding finding : check::all_findings()) {
    const check::Explanation& e = check::explanation(finding);
    const std::string row = "| " + check::finding_code(finding) + " | " +
                            (e.level == check::Level::note ? "note" : "warning") + " | " +
                            std::string(e.title) + " |";
    EXPECT_NE(readme.find(row), std::string::npos) << "README lacks the row " << row;
  }
}

}  // namespace
}  // namespace scenario::author
