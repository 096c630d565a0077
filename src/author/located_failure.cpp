/*
 * Turns a compile's recorded failure into the check's diagnostics. facts_of() copies the failure
 * and the run's flags into the check's facts, with the detail naming the author's file.
 * located_failure() asks which cells the failure concerns. When there are any, it compiles the
 * same input again on a fresh state with a tracer of those cells, so the diagnostics can name the
 * record that took each cell.
 */
#include "author/located_failure.h"

#include <filesystem>

#include "check/cell_owners.h"

namespace scenario::author {

namespace {

std::filesystem::path path_of(const CompileInput& input, TextFile file) {
  const AuthorFile* author = author_file(input, file);
  // A source with no author file gives an empty path; the detail is then built without a file
  // name.
  if (!author) return {};
  // The stored path is UTF-8; going through u8string makes the filesystem path read it as UTF-8
  // rather than in the narrow locale encoding.
  return std::filesystem::path(std::u8string(author->path.begin(), author->path.end()));
}

}  // namespace

check::CompileFacts facts_of(const CompileInput& input, const CompileResult& result) {
  const RecordedFailure& failure = result.failure;
  check::CompileFacts facts;
  facts.error_code = failure.error_code;
  facts.error_position = failure.error_position;
  facts.source = failure.source;
  facts.line = failure.line;
  facts.detail = detail_text(failure.detail, path_of(input, failure.source));
  facts.fatal = result.fatal;
  facts.nothing_compiled = result.nothing_compiled;
  return facts;
}

std::vector<check::Diagnostic> located_failure(const CompileInput& input,
                                               const CompileResult& result,
                                               const check::TextChecker& checker,
                                               const ScenarioState& state) {
  const check::CompileFacts facts = facts_of(input, result);
  std::vector<check::WatchedCell> cells;
  // An empty watch list means the failure concerns no cells, and the second compile is skipped.
  if (std::vector<std::int64_t> watch = check::cells_to_watch(facts, checker.trace());
      !watch.empty()) {
    // The rerun writes into its own state, so the caller's `state`, which the diagnostics read, is
    // left as the first compile made it.
    ScenarioState traced;
    check::CellOwnerTracer tracer(traced, std::move(watch));
    // The input is copied so the caller's observer is untouched; only the copy is watched by the
    // tracer.
    CompileInput again = input;
    again.observer = &tracer;
    const CompileResult repeated = compile_texts(again, traced);
    // The texts are the same, so the outcome is; should it not be, the other run's cells would
    // mislead.
    if (repeated.failure.error_code == result.failure.error_code &&
        repeated.fatal == result.fatal) {
      // When the outcomes differ, `cells` stays empty and the diagnostics name no owners.
      cells = tracer.cells();
    }
  }
  return check::failure_diagnostics(facts, checker.trace(), state, cells);
}

}  // namespace scenario::author
