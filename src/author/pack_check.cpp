/*
 * Runs the check that decides whether a scenario may be packed. check_for_pack() compiles without
 * keeping outputs and gathers the compile's findings plus W20 notes for sources named like the
 * pack's own copies, sorted into file order. It also records whether the train file would be
 * skipped whole and keeps both texts for quoting. pack_verdict() turns that result and the
 * allow-failures switch into a decision, an exit status and the messages to print.
 */
#include "author/pack_check.h"

#include <utility>

#include "author/diagnostic_text.h"
#include "author/exit_status.h"
#include "check/finding.h"
#include "check/source_names.h"

namespace scenario::author {

namespace {

std::optional<std::string> whole_file_skipped(const std::vector<check::Diagnostic>& findings,
                                              const CompileInput& input) {
  const std::string skipped = check::finding_code(check::Finding::train_without_data);
  // Only the first matching finding matters; its message always names the train file.
  for (const check::Diagnostic& d : findings) {
    if (d.code != skipped) continue;
    return "the pack skips the train file " + input.train.path +
           " whole: it holds no \"[generale]\", so the scenario would carry no train data";
  }
  return std::nullopt;
}

}  // namespace

PackCheck check_for_pack(const CompileInput& input) {
  PackCheck checked;
  ScenarioState state;
  CompileInput outcome_only = input;
  // Only the outcome is wanted, so no binary files are kept from this compile.
  outcome_only.keep_outputs = false;
  checked.compiled = compile_scenario(outcome_only, state);
  checked.findings = checked.compiled.findings;
  for (check::Diagnostic& note : check::sources_named_as_pack_texts(
           {file_name_of(input.route.path), file_name_of(input.train.path)}, &state)) {
    checked.findings.push_back(std::move(note));
  }
  // Sorting after the W20 notes are appended puts them in file order among the compile's findings.
  sort_by_place(checked.findings);
  checked.skipped = whole_file_skipped(checked.findings, input);
  // A text that does not exist or cannot be converted is left empty, and nothing can be quoted
  // from it.
  checked.route_text = SourceText::of(input.route.bytes, input.encoding);
  checked.train_text = SourceText::of(input.train.bytes, input.encoding);
  return checked;
}

PackVerdict pack_verdict(const PackCheck& checked, bool allow_failures) {
  const int status = exit_status(checked.compiled);
  const bool failed = status != kToolSuccess;
  PackVerdict verdict;
  // When the compile itself passed, a refusal can only come from a skipped file, whose status is
  // 1.
  verdict.status = failed ? status : kToolRecordedFailure;
  if (!allow_failures) {
    const std::string insist = " (--allow-failures packs it all the same)\n";
    // Both messages appear when the train file is skipped and the compile also failed.
    if (checked.skipped) verdict.said += "scenario: not packed: " + *checked.skipped + insist;
    if (failed) verdict.said += "scenario: not packed: the pack would do this" + insist;
    verdict.pack = !failed && !checked.skipped;
    return verdict;
  }
  const std::string insisted = "scenario: packed all the same (--allow-failures): ";
  if (checked.skipped) verdict.said += insisted + *checked.skipped + "\n";
  if (failed) verdict.said += insisted + "the pack will do this\n";
  // With failures allowed the scenario is always packed; the messages only say what the pack will
  // do.
  verdict.pack = true;
  return verdict;
}

}  // namespace scenario::author
