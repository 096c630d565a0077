/*
 * Produces the report of the author's texts. report_scenario() first takes the cells as the parse
 * leaves them before placement and watches those cells during a compile that keeps no outputs.
 * From the tracer, the recorded failure and the findings (with the encoding notes) it fills a
 * report input for render_report(). Helpers turn each traced cell into its record's number fields
 * and "file:line", the failure into code, place and detail, and the findings into listed
 * diagnostics with their source lines.
 */
#include "author/report_data.h"

#include <filesystem>
#include <utility>

#include "author/diagnostic_text.h"
#include "author/encoding_diagnostics.h"
#include "author/report_diagnostics.h"
#include "author/source_text.h"
#include "check/cell_owners.h"
#include "model/error_meanings.h"

namespace scenario::author {

namespace {

// The cells the parse put an object in. Mountain marks are left out: the placement may put a
// code change on one, and that code change is the compile's, not the mountain record's.
std::vector<std::int64_t> placed_cells(const std::optional<CellArray>& cells) {
  std::vector<std::int64_t> placed;
  if (!cells) return placed;
  // The upper bound is inclusive: last_index() is the last cell, not one past it.
  for (std::int64_t i = 0; i <= cells->last_index(); ++i) {
    const CellKind kind = (*cells)[i].kind;
    if (kind != CellKind::empty && kind != CellKind::mountain_mark) placed.push_back(i);
  }
  return placed;
}

// Each watched cell's record, by the number fields it wrote and its file and line.
report::AuthorPlaces author_places(const CompileInput& input,
                                   const std::vector<check::WatchedCell>& cells) {
  report::AuthorPlaces places;
  for (const check::WatchedCell& cell : cells) {
    // Cells with no owner, or whose owner's field is not a number, get no place on the page.
    if (!cell.owner || cell.owner->where.kind != FieldKind::number) continue;
    const check::FieldSpot& where = cell.owner->where;
    const AuthorFile* file = author_file(input, where.file);
    // A missing author file gives an empty file name, so the place reads ":LINE".
    std::string source = file_name_of(file ? file->path : std::string());
    source.append(":").append(std::to_string(where.line));
    // The key is the cell index narrowed to 32 bits; a later cell with the same index would
    // overwrite the earlier one.
    places[static_cast<std::int32_t>(cell.index)] = {where.number, cell.owner->numbers,
                                                     std::move(source)};
  }
  return places;
}

report::ReportOutcome outcome_of(const CompileInput& input, const CompileResult& result) {
  const RecordedFailure& failure = result.failure;
  report::ReportOutcome o;
  o.code = failure.error_code;
  // The position is filled only for error codes that carry one; otherwise it keeps its default.
  if (error_has_position(failure.error_code)) o.position = failure.error_position;
  const AuthorFile* file = author_file(input, failure.source);
  // A place is given only for a recorded failure whose source is an author file. The line is
  // appended only when positive, giving "route.txt:12" or just "route.txt".
  if (failure.recorded() && file) {
    o.where = file->path;
    if (failure.line > 0) o.where.append(":").append(std::to_string(failure.line));
  }
  // The detail shown is the one from the compile's facts, taken only when the failure has a detail
  // at all.
  if (!failure.detail.empty()) o.detail = result.facts.detail;
  o.fatal = result.fatal;
  o.nothing_compiled = result.nothing_compiled;
  return o;
}

std::vector<report::ReportDiagnostic> listed_findings(const CompileInput& input,
                                                      const CompileResult& result) {
  std::vector<check::Diagnostic> findings = result.findings;
  for (check::Diagnostic& note : encoding_diagnostics(result)) findings.push_back(std::move(note));
  const std::optional<SourceText> route = SourceText::of(input.route.bytes, input.encoding);
  const std::optional<SourceText> train = SourceText::of(input.train.bytes, input.encoding);
  // A text that cannot be converted is passed as null, and its findings are listed without source
  // lines.
  return report_diagnostics(
      std::move(findings),
      {input.route.path, input.train.path, route ? &*route : nullptr, train ? &*train : nullptr});
}

}  // namespace

ReportResult report_scenario(const CompileInput& input) {
  ReportResult report;
  // This must run before the compile: it gives the cells the tracer below watches and the picture
  // of the cells before placement.
  std::optional<CellArray> before = cells_before_placement(input);
  ScenarioState state;
  check::CellOwnerTracer owners(state, placed_cells(before));
  CompileInput watched = input;
  watched.observer = &owners;
  watched.keep_outputs = false;
  report.compiled = compile_scenario(watched, state);
  // Without a page, the caller gets only the compile's result.
  if (report.compiled.refused || !report.compiled.fault) return report;

  report::ReportInput drawn;
  drawn.state = &state;
  // The input holds pointers to `state` and `before`, which live only in this function, so the
  // page must be rendered here before returning.
  drawn.cells_before_placement = before ? &*before : nullptr;
  drawn.author_places = author_places(input, owners.cells());
  drawn.outcome = outcome_of(input, report.compiled);
  drawn.diagnostics = listed_findings(input, report.compiled);
  if (input.profile == ProfileSwitch::skip) {
    drawn.no_plan_reason = "compiled without the line profile (--no-profile), so there is no plan";
  }
  report.page = report::render_report(drawn);
  return report;
}

}  // namespace scenario::author
