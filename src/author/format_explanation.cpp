/*
 * Describes record keywords and section heads from the format catalogue in the layout of `scenario
 * explain`. format_explanation() looks the word up and builds a record's or a section's text from
 * the catalogue entry. Its parts are the place where the record counts, how its keyword is
 * recognised, and each field with type, unit, values, effect and empty reading.
 * nearest_explained_word() suggests the keyword or head within two edits of a word that names
 * nothing.
 */
#include "author/format_explanation.h"

#include <vector>

#include "author/wrapped_text.h"
#include "check/nearest_keyword.h"
#include "format/format_catalog.h"
#include "format/format_lookup.h"

namespace scenario::author {

namespace {

using format::Field;
using format::FieldType;
using format::Part;
using format::Record;
using format::Section;

std::string quoted(std::string_view text) {
  std::string q = "\"";
  return q.append(text).append("\"");
}

std::string_view where(Part part) {
  switch (part) {
    case Part::route_general:
      return "the route file, in its general section: after \"[generale]\" and before the next "
             "section head";
    case Part::route_features:
      return "the route file, after its general section, in whichever section";
    case Part::train_data:
      return "the train file, anywhere after \"[generale]\"";
  }
  // Reached only for a value outside the enumerators; it gives an empty text.
  return {};
}

// How the compile finds the keyword: its words, and whether letter case counts.
std::string recognised_by(const KeywordRule& rule) {
  std::string text = "a keyword field holding " + quoted(rule.first);
  // The second word is optional; when empty, only the first is quoted.
  if (!rule.second.empty()) text += " and " + quoted(rule.second);
  text += " anywhere, ";
  text += rule.letter_case == LetterCase::ignored ? "letter case ignored"
                                                  : "in lower case (letter case counts)";
  return text + ".";
}

std::string_view type_name(FieldType type) {
  switch (type) {
    case FieldType::int32:
      return "32-bit number";
    case FieldType::int16:
      return "16-bit number";
    case FieldType::byte:
      return "byte";
    case FieldType::text:
      return "text";
  }
  return {};
}

// The head reads like "  3. name (16-bit number, unit)"; the unit is left out when empty. Each
// detail line is wrapped with a seven-blank indent under it.
std::string field_lines(std::size_t number, const Field& field) {
  std::string head = "  " + std::to_string(number) + ". " + std::string(field.name) + " (" +
                     std::string(type_name(field.type));
  if (!field.unit.empty()) head += ", " + std::string(field.unit);
  std::string text = head + ")\n";
  text += wrapped("Values: " + std::string(field.range), "       ");
  text += wrapped("Does: " + std::string(field.meaning), "       ");
  text += wrapped("Empty: " + std::string(field.when_empty), "       ");
  return text;
}

std::string record_text(const Record& record) {
  // The example's file follows from the record's part, not from a field of its own.
  const TextFile file = format::file_of(record.part);
  std::string text =
      std::string(record.rule->record.name) + ": " + std::string(record.summary) + "\n\n";
  text += wrapped("Counts in " + std::string(where(record.part)) + ".", "  ");
  text += wrapped("Recognised by " + recognised_by(*record.rule), "  ");
  text += wrapped("Written: " + std::string(record.written), "  ");
  if (!record.keyword_meaning.empty()) {
    text += wrapped("The keyword itself: " + std::string(record.keyword_meaning), "  ");
  }
  text += "\nFields after the keyword, in order:\n";
  // Fields are numbered from 1 in catalogue order, which is the order they follow the keyword.
  for (std::size_t k = 0; k < record.fields.size(); ++k) {
    text += field_lines(k + 1, record.fields[k]);
  }
  text += std::string("\nExample, in a ") + (file == TextFile::route ? "route" : "train") +
          " file:\n    " + std::string(record.example) + "\n";
  return text;
}

std::string_view files_of(format::SectionFiles files) {
  switch (files) {
    case format::SectionFiles::route:
      return "the route file";
    case format::SectionFiles::train:
      return "the train file";
    case format::SectionFiles::both:
      return "the route and the train file";
  }
  return {};
}

std::string section_text(const Section& section) {
  std::string text = std::string(section.head) + ": a section head of " +
                     std::string(files_of(section.files)) + "\n\n";
  text += wrapped(section.purpose, "  ");
  // A section that lists no records gets no "Records written in it" paragraph.
  if (!section.holds.empty()) {
    std::string holds = "Records written in it:";
    for (std::size_t k = 0; k < section.holds.size(); ++k) {
      holds += (k == 0 ? " " : ", ") + quoted(section.holds[k]);
    }
    text.append("\n").append(wrapped(holds + ".", "  "));
  }
  // Every head but "[generale]" gets the note that it has no effect.
  if (section.head != "[generale]") {
    // Appended, not concatenated: GCC 12 warns falsely of an overlap at -O3 on the latter.
    text.append("\n").append(wrapped(
        "The head itself matches no keyword and has no effect: a record is read wherever it "
        "stands in its part of the file.",
        "  "));
  }
  return text;
}

}  // namespace

std::optional<std::string> format_explanation(std::string_view word) {
  const format::Named named = format::find_named(word);
  // A record is preferred when the lookup names both a record and a section.
  if (named.record) return record_text(*named.record);
  if (named.section) return section_text(*named.section);
  return std::nullopt;
}

std::optional<std::string> nearest_explained_word(std::string_view word) {
  // The keyword rules of all records are collected so check::nearest_keyword() can choose among
  // them.
  std::vector<KeywordRule> rules;
  for (const Record& record : format::records()) rules.push_back(*record.rule);
  std::optional<std::string> best = check::nearest_keyword(word, rules);
  // The keyword's own distance becomes the bar a section name must beat. With no keyword, the bar
  // is 3, one past the edit limit of 2, so any section name within two edits can win.
  std::size_t best_distance =
      best ? check::edit_distance(check::trimmed(word), *best, 2) : std::size_t{3};
  for (const Section& section : format::sections()) {
    for (const std::string_view name : {section.head, section.key}) {
      const std::size_t d = check::edit_distance(check::trimmed(word), name, 2);
      // A section name replaces the keyword only when strictly nearer. It must also be at least
      // one edit away, so a name equal to the word is not offered as its correction.
      if (d >= 1 && d < best_distance) {
        best_distance = d;
        best = std::string(name);
      }
    }
  }
  return best;
}

}  // namespace scenario::author
