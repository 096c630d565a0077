/*
 * Runs the pack's compile in memory with its outputs dropped and gathers what it found into one
 * list sorted by place. The list holds the compile's findings, the notes on sources named like the
 * pack's texts, and the compile's errors, with excluded non-error codes removed. The result also
 * keeps both source texts, so the text forms can quote them. A check fails when the compile fails
 * or, with werror, when any warning is left after the exclusions.
 */
#include "author/check.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "check/source_names.h"

namespace scenario::author {

namespace {

using check::Diagnostic;
using check::Level;

// Only warnings and notes can be excluded: exclude {"W06"} drops a warning W06 but keeps an error
// with that code.
bool excluded(const Diagnostic& d, const std::vector<std::string>& exclude) {
  return d.level != Level::error &&
         std::find(exclude.begin(), exclude.end(), d.code) != exclude.end();
}

std::vector<Diagnostic> all_diagnostics(const CheckInput& input, CompileResult& result,
                                        const ScenarioState& state) {
  // The findings are moved out of `result`, so the caller must not read result.findings
  // afterwards.
  std::vector<Diagnostic> all = std::move(result.findings);
  for (Diagnostic& note : check::sources_named_as_pack_texts(
           {file_name_of(input.compile.route.path), file_name_of(input.compile.train.path)},
           input.identity_given ? &state : nullptr)) {
    all.push_back(std::move(note));
  }
  for (Diagnostic& error : result.errors) all.push_back(std::move(error));
  std::erase_if(all, [&](const Diagnostic& d) { return excluded(d, input.exclude); });
  // Sorting comes after all three sources are merged, so route, train and fileless diagnostics end
  // up in one file order.
  sort_by_place(all);
  return all;
}

}  // namespace

Identity placeholder_identity() { return {"scenario", "0"}; }

ShownFiles CheckResult::shown(const CheckInput& input) const {
  return {input.compile.route.path, input.compile.train.path, route_text ? &*route_text : nullptr,
          train_text ? &*train_text : nullptr};
}

CheckResult check_scenario(const CheckInput& input) {
  ScenarioState state;
  CompileInput compile = input.compile;
  compile.keep_outputs = false;
  CompileResult compiled = compile_scenario(compile, state);
  CheckResult result;
  // When the compile's own folder fails, the result carries only that fault, with no diagnostics,
  // facts or texts.
  if (!compiled.fault) {
    result.fault = compiled.fault.fault();
    return result;
  }
  result.facts = compiled.facts;
  result.diagnostics = all_diagnostics(input, compiled, state);
  result.route_text = SourceText::of(input.compile.route.bytes, input.compile.encoding);
  result.train_text = SourceText::of(input.compile.train.bytes, input.compile.encoding);
  const bool warned = std::any_of(result.diagnostics.begin(), result.diagnostics.end(),
                                  [](const Diagnostic& d) { return d.level == Level::warning; });
  // `warned` reads the list after exclusion, so an excluded warning cannot fail a werror check.
  result.failed = compiled.failed() || (input.werror && warned);
  return result;
}

}  // namespace scenario::author
