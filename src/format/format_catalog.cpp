/*
 * Joins the route and train record tables into one list, hands out the section table, and builds
 * the dotted message keys under which each catalog text can be translated.
 */
#include "format/format_catalog.h"

#include <vector>

#include "format/route_records.h"
#include "format/sections.h"
#include "format/train_records.h"

namespace scenario::format {

std::span<const Record> records() {
  // Built once, on the first call, as a function-local static, so the span returned stays valid
  // for the life of the program; the route records come first, then the train records.
  static const std::vector<Record> all = [] {
    std::vector<Record> both(route_records().begin(), route_records().end());
    both.insert(both.end(), train_records().begin(), train_records().end());
    return both;
  }();
  return all;
}

std::span<const Section> sections() { return all_sections(); }

TextFile file_of(Part part) { return part == Part::train_data ? TextFile::train : TextFile::route; }

std::string message_key(const Record& record, std::string_view text) {
  return "format." + std::string(record.key) + "." + std::string(text);
}

// The field number goes into the key as passed. The header counts fields from 1, so record
// "stazione", field 3, text "meaning" gives "format.stazione.field.3.meaning".
std::string message_key(const Record& record, std::size_t field, std::string_view text) {
  return "format." + std::string(record.key) + ".field." + std::to_string(field) + "." +
         std::string(text);
}

std::string message_key(const Section& section, std::string_view text) {
  return "format.section." + std::string(section.key) + "." + std::string(text);
}

}  // namespace scenario::format
