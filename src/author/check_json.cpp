/*
 * Writes a check result as one line of JSON whose keys keep insertion order. The outcome object
 * comes from the compile facts. It is followed by one object per diagnostic, holding its place,
 * level, code, message and notes. Each place is first mapped through saved_span, so that lines and
 * columns count bytes of the file as saved. Numbers that are zero or below and empty file names
 * become null.
 */
#include "author/check_json.h"

#include <nlohmann/json.hpp>

#include "model/error_meanings.h"

namespace scenario::author {

namespace {

using check::Diagnostic;
using check::Level;

nlohmann::ordered_json number_or_null(std::int32_t n) {
  // Zero or a negative value means no place: a line of 0 is written as null rather than 0.
  return n > 0 ? nlohmann::ordered_json(n) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json place(const check::SourceSpan& shown, const ShownFiles& files) {
  // The span is mapped to the saved file before the name and the numbers are read, so every field
  // describes the same file.
  const check::SourceSpan where = saved_span(shown, files);
  nlohmann::ordered_json j;
  const std::string file = shown_name(where.file, files);
  j["file"] = file.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(file);
  j["line"] = number_or_null(where.line);
  j["column"] = number_or_null(where.column);
  j["endLine"] = number_or_null(where.end_line);
  j["endColumn"] = number_or_null(where.end_column);
  return j;
}

std::string_view level_name(Level level) {
  // Any level that is neither error nor warning is written as "note".
  return level == Level::error ? "error" : level == Level::warning ? "warning" : "note";
}

}  // namespace

std::string check_json(const CheckResult& outcome, const ShownFiles& files) {
  nlohmann::ordered_json report;
  const check::CompileFacts& facts = outcome.facts;
  nlohmann::ordered_json result;
  result["code"] = code_number(facts.error_code);
  // The position is written only for codes that carry one; for the others it is null, even when
  // error_position holds a number.
  result["position"] = error_has_position(facts.error_code)
                           ? nlohmann::ordered_json(facts.error_position)
                           : nlohmann::ordered_json(nullptr);
  // A fatal code appears only when the run stopped at one; otherwise the field is null.
  result["fatal"] = facts.fatal ? nlohmann::ordered_json(code_number(*facts.fatal))
                                : nlohmann::ordered_json(nullptr);
  report["outcome"] = result;
  report["diagnostics"] = nlohmann::ordered_json::array();
  for (const Diagnostic& d : outcome.diagnostics) {
    nlohmann::ordered_json item = place(d.where, files);
    item["level"] = level_name(d.level);
    item["code"] = d.code;
    item["message"] = d.message;
    item["notes"] = nlohmann::ordered_json::array();
    for (const check::DiagnosticNote& note : d.notes) {
      nlohmann::ordered_json n = place(note.where, files);
      n["message"] = note.message;
      item["notes"].push_back(n);
    }
    report["diagnostics"].push_back(item);
  }
  // Paths and quoted text may hold bytes that are not UTF-8; the report must still print.
  return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace scenario::author
