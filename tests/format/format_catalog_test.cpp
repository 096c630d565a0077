/*
 * Checks the format catalog against the compile's own keyword tables. Each rule the compile tests
 * must appear as exactly one record, in the same order and part, with every field described.
 * Section heads must match no keyword, and each record must sit in one section of its file. Each
 * record's example is then placed in a minimal route or train text and run through check_scenario
 * with a RecordLog observer, which must see that record start alone on the example's line with no
 * warning. Fixed cases pin the lookups by typed word and the message keys.
 */
#include "format/format_catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "author/check.h"
#include "format/format_lookup.h"
#include "parse/read_observer.h"
#include "route/route_keywords.h"
#include "train/train_keywords.h"

namespace scenario::format {
namespace {

// One keyword table of the compile and the catalog part its records must carry.
struct Table {
  std::span<const KeywordRule> rules;
  Part part;
};

// The compile's keyword tables, in the order it tests them, with the part each one counts in.
const Table kCompileTables[] = {
    {route_keyword::kGeneral, Part::route_general},
    {route_keyword::kFeatures, Part::route_features},
    {train_keyword::kAll, Part::train_data},
};

// A catalog rule equals a compile rule only if all five members shown agree, so a copy with any
// one of them changed fails.
bool same_rule(const KeywordRule& a, const KeywordRule& b) {
  return a.record == b.record && a.first == b.first && a.second == b.second &&
         a.letter_case == b.letter_case && a.fields == b.fields;
}

TEST(FormatCatalog, HoldsEveryKeywordTheCompileReadsOnceInItsOrderAndNothingElse) {
  std::vector<const KeywordRule*> compile_order;
  for (const Table& table : kCompileTables) {
    for (const KeywordRule& rule : table.rules) {
      SCOPED_TRACE(std::string(rule.record.name));
      int found = 0;
      for (const Record& record : records()) {
        // Rules are matched by record id. Each compile rule must match exactly one catalog record,
        // with the same rule and part.
        if (record.rule->record == rule.record) {
          ++found;
          EXPECT_TRUE(same_rule(*record.rule, rule));
          EXPECT_EQ(record.part, table.part);
        }
      }
      EXPECT_EQ(found, 1);
      compile_order.push_back(&rule);
    }
  }
  // Every compile rule has exactly one record, so equal sizes leave no room for extra records. The
  // loop below then requires the catalog to list them in the compile's order.
  ASSERT_EQ(records().size(), compile_order.size());
  for (std::size_t k = 0; k < records().size(); ++k) {
    EXPECT_EQ(records()[k].rule->record, compile_order[k]->record) << k;
  }
}

TEST(FormatCatalog, EachRecordDescribesEveryFieldTheCompileReads) {
  std::set<std::string_view> keys;
  for (const Record& record : records()) {
    SCOPED_TRACE(std::string(record.rule->record.name));
    // The number of fields the rule declares must equal the number the catalog describes. Record
    // keys must not repeat.
    EXPECT_EQ(static_cast<std::int32_t>(record.fields.size()), record.rule->fields);
    EXPECT_TRUE(keys.insert(record.key).second) << "key used twice: " << record.key;
    EXPECT_FALSE(record.summary.empty());
    EXPECT_FALSE(record.example.empty());
    for (const Field& field : record.fields) {
      SCOPED_TRACE(std::string(field.name));
      EXPECT_FALSE(field.name.empty());
      EXPECT_FALSE(field.range.empty());
      EXPECT_FALSE(field.meaning.empty());
      EXPECT_FALSE(field.when_empty.empty());
    }
  }
}

// The rules a section head of `files` would meet in the compile.
std::vector<KeywordRule> rules_of(SectionFiles files) {
  // Both-file sections take every table. Route sections take the two route tables and train
  // sections take only train_data. For example, files == route keeps the tables where route is
  // true.
  std::vector<KeywordRule> rules;
  for (const Table& table : kCompileTables) {
    const bool route = table.part != Part::train_data;
    if (files == SectionFiles::both || (files == SectionFiles::route) == route) {
      rules.insert(rules.end(), table.rules.begin(), table.rules.end());
    }
  }
  return rules;
}

TEST(FormatCatalog, SectionHeadsAreHeadsToTheCompileAndStartNoRecord) {
  std::set<std::string_view> keys;
  for (const Section& section : sections()) {
    SCOPED_TRACE(std::string(section.head));
    EXPECT_TRUE(is_section_head(section.head));
    EXPECT_EQ("[" + std::string(section.key) + "]", section.head);
    EXPECT_TRUE(keys.insert(section.key).second);
    for (KeywordRule rule : rules_of(section.files)) {
      // Case is ignored here so that a head that equals a keyword up to letter case still counts
      // as a match and fails the test.
      rule.letter_case = LetterCase::ignored;
      EXPECT_FALSE(matches(rule, section.head)) << rule.record.name;
    }
  }
  // The compile reads one head by name, in both files: the one that opens the data.
  const Named opening = find_named("[generale]");
  // The opening head must resolve to a section, and that section must be read in both files.
  ASSERT_NE(opening.section, nullptr);
  EXPECT_EQ(opening.section->files, SectionFiles::both);
}

TEST(FormatCatalog, EveryRecordIsWrittenInOneSectionOfItsFile) {
  for (const Record& record : records()) {
    SCOPED_TRACE(std::string(record.rule->record.name));
    const bool route = file_of(record.part) == TextFile::route;
    int holders = 0;
    for (const Section& section : sections()) {
      for (const std::string_view name : section.holds) {
        if (name != record.rule->record.name) continue;
        ++holders;
        EXPECT_TRUE(section.files == SectionFiles::both ||
                    (section.files == SectionFiles::route) == route)
            << section.head;
        // The route's general records are read only in the section that opens the data.
        if (route) {
          // A route record belongs to the route_general part exactly when the section holding it
          // is "[generale]".
          EXPECT_EQ(record.part == Part::route_general, section.head == "[generale]");
        }
      }
    }
    EXPECT_EQ(holders, 1);
  }
  // And a section names only records of the catalog.
  for (const Section& section : sections()) {
    for (const std::string_view name : section.holds) {
      const Named named = find_named(name);
      ASSERT_NE(named.record, nullptr) << name;
      EXPECT_EQ(named.record->rule->record.name, name);
    }
  }
}

// Every record the reader started, with the lines its fields spanned.
class RecordLog final : public ReadObserver {
 public:
  // Keeps every started record in reading order, with its id and the first and last lines its
  // fields spanned.
  void record_started(const RecordEvent& event) override { started.push_back(event); }
  std::vector<RecordEvent> started;
};

// The example placed where it counts, in a minimal file of its kind: the plain route is 5000 m
// long, the plain train file holds its two heads. The example stands on `kExampleLine`.
constexpr std::int32_t kExampleLine = 3;
std::string file_with(const Record& record) {
  const std::string line = std::string(record.example) + "\n";
  switch (record.part) {
    case Part::route_general:
      if (record.rule->record == route_keyword::kRouteLength.record) {
        return "[generale]\n-- the length\n" + line + "[curve]\n[fine]\n";
      }
      return "[generale]\nlunghezza percorso, 5000\n" + line + "[curve]\n[fine]\n";
    case Part::route_features:
      return "[generale]\nlunghezza percorso, 5000\n" + line + "[fine]\n";
    case Part::train_data:
      return "[generale]\n-- the record\n" + line + "[fine]\n";
  }
  return {};
}

TEST(FormatCatalog, EveryExampleIsReadAsItsRecordWithoutAWarning) {
  const std::string plain_route = "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n";
  const std::string plain_train = "[generale]\n[fine]\n";
  for (const Record& record : records()) {
    SCOPED_TRACE(std::string(record.example));
    const bool route = file_of(record.part) == TextFile::route;
    std::string text = file_with(record);
    if (record.part == Part::route_features) {
      // Features count after the general section: a head must end it before the example.
      text.insert(text.find(std::string(record.example)), "[curve]\n");
    }
    RecordLog log;
    author::CheckInput input;
    input.compile.route = {"route.txt", route ? text : plain_route};
    input.compile.train = {"train.txt", route ? plain_train : text};
    input.compile.identity = author::placeholder_identity();
    input.compile.observer = &log;
    const author::CheckResult result = author::check_scenario(input);

    EXPECT_EQ(result.facts.error_code, FailureCode::none);
    for (const check::Diagnostic& d : result.diagnostics) {
      EXPECT_NE(d.level, check::Level::warning) << d.code << " " << d.message;
    }
    std::vector<RecordId> on_example;
    const std::int32_t example_line = kExampleLine + (record.part == Part::route_features ? 1 : 0);
    for (const RecordEvent& event : log.started) {
      const bool in_example_file = (event.id.file == TextFile::route) == route;
      // Only records started in the example's own file, on the example's line, count here. Records
      // of the plain companion file or of the surrounding lines are skipped.
      if (!in_example_file || event.first_line != example_line) continue;
      on_example.push_back(event.id);
      EXPECT_EQ(event.last_line, example_line);
    }
    // Exactly one record must start on the example's line, and it must be the record the example
    // belongs to.
    EXPECT_EQ(on_example, std::vector<RecordId>{record.rule->record});
  }
}

TEST(FormatCatalog, MessageKeysNameTheTextTheyStandFor) {
  const Record& station = *find_named("stazione").record;
  // A record key is "format.<keyword>.<text>". A field key adds "field.<index>", so index 3 gives
  // "field.3". A section key uses the head without brackets, so "[segnali]" gives "segnali".
  EXPECT_EQ(message_key(station, "summary"), "format.stazione.summary");
  EXPECT_EQ(message_key(station, 3, "meaning"), "format.stazione.field.3.meaning");
  EXPECT_EQ(message_key(*find_named("[segnali]").section, "purpose"),
            "format.section.segnali.purpose");
}

TEST(FormatCatalog, FindsWhatAnAuthorTypes) {
  // A null record or section means the word must find none. Both sides are compared as strings,
  // with an empty string standing for none.
  const struct {
    const char* word;
    const char* record;   // the record's keyword, or null
    const char* section;  // the section's head, or null
  } cases[] = {
      {"stazione", "stazione", nullptr},
      {"  STAZIONE ", "stazione", nullptr},
      {"progressiva chilometrica uno", "progressiva chilometrica uno", nullptr},
      {"curvad4", "curva", nullptr},
      {"ripetizione segnali 4 codici", "ripetizione segnali 9 codici", nullptr},
      {"Sfondo uno", "sfondo uno", nullptr},
      {"[segnali]", nullptr, "[segnali]"},
      {"segnali", nullptr, "[segnali]"},
      {"Generale", nullptr, "[generale]"},
      {"[FINE]", nullptr, "[fine]"},
      {"sfondo", nullptr, nullptr},              // the compile reads it with "uno", "due"...
      {"stazione e segnale", nullptr, nullptr},  // two records at once
      {"[segnale]", "segnale", nullptr},         // no head, but the compile reads a signal
      {"stazone", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // Per the cases, leading and trailing spaces and letter case do not matter, and a bare word
    // can find a section by its head without brackets.
    const Named named = find_named(c.word);
    EXPECT_EQ(named.record ? std::string(named.record->rule->record.name) : "",
              c.record ? c.record : "");
    EXPECT_EQ(named.section ? std::string(named.section->head) : "", c.section ? c.section : "");
  }
}

}  // namespace
}  // namespace scenario::format
