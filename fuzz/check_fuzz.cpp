// The check of `scenario check` on a route and a train text: the input is split at its first
// form feed as the compile harness splits it (route before, train after; no form feed: no train
// file), and both are checked in memory as the command checks them. The diagnostics are then
// shown in every form the command has (human text with colour, gcc lines, JSON), each code is
// explained as `scenario explain` explains it, and what the forms say must agree: the JSON parses
// and lists the same diagnostics, every code reported has its explanation, every place shown lies
// on its source line, the gcc form holds one line per diagnostic and note, and an error is
// reported exactly when the status says the pack would fail.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "author/check.h"
#include "author/check_json.h"
#include "author/diagnostic_text.h"
#include "author/exit_status.h"
#include "author/explain.h"
#include "model/text_file.h"

namespace {

namespace author = scenario::author;

// A report that does not hold together is a finding, as a crash is.
void require(bool holds) {
  if (!holds) std::abort();
}

// The place must lie on its line: a field starts at most just past the line's last byte, and
// its end does not come before its start.
void require_on_its_line(const scenario::check::SourceSpan& where, const author::SourceText* text) {
  if (text == nullptr || where.line <= 0) return;
  const std::string_view line = text->line(where.line);
  if (where.column > 0) {
    require(static_cast<std::size_t>(where.column) <= line.size() + 1);
  }
  if (where.end_line > 0) require(where.end_line >= where.line);
  if (where.end_line == where.line && where.column > 0 && where.end_column > 0) {
    require(where.end_column >= where.column);
  }
}

const author::SourceText* text_of(scenario::TextFile file, const author::ShownFiles& files) {
  if (file == scenario::TextFile::route) return files.route_text;
  if (file == scenario::TextFile::train) return files.train_text;
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\f');
  author::CheckInput request;
  request.compile.identity = author::placeholder_identity();
  request.compile.route = {"route.txt", std::string(input.substr(0, split))};
  request.compile.train = {"train.txt", std::nullopt};
  if (split != std::string_view::npos) {
    request.compile.train.bytes = std::string(input.substr(split + 1));
  }

  const author::CheckResult outcome = author::check_scenario(request);
  // The folder in memory cannot fail; a fault would be the compile's own.
  require(!outcome.fault);
  const author::ShownFiles files = outcome.shown(request);
  static_cast<void>(author::human_text(outcome.diagnostics, files, true));
  // Editors read the gcc form line by line: one line for each diagnostic and each note.
  const std::string gcc = author::gcc_text(outcome.diagnostics, files);
  std::size_t expected_lines = outcome.diagnostics.size();
  for (const scenario::check::Diagnostic& d : outcome.diagnostics) {
    expected_lines += d.notes.size();
  }
  require(static_cast<std::size_t>(std::count(gcc.begin(), gcc.end(), '\n')) == expected_lines);
  require(gcc.find('\r') == std::string::npos);
  static_cast<void>(author::counted(outcome.diagnostics));
  // A check that fails says why: an error is reported exactly when the status says failure.
  bool any_error = false;
  std::set<std::string> codes;
  for (const scenario::check::Diagnostic& d : outcome.diagnostics) {
    any_error = any_error || d.level == scenario::check::Level::error;
    // Each code's explanation once: the text is the same for every diagnostic of that code.
    if (codes.insert(d.code).second) require(author::explain_text(d.code).has_value());
    require_on_its_line(d.where, text_of(d.where.file, files));
    for (const scenario::check::DiagnosticNote& note : d.notes) {
      require_on_its_line(note.where, text_of(note.where.file, files));
    }
  }
  require(any_error == (author::exit_status(outcome) == author::kToolRecordedFailure));

  // The JSON form parses and lists the same diagnostics.
  const nlohmann::json report =
      nlohmann::json::parse(author::check_json(outcome, files), nullptr, false);
  require(!report.is_discarded());
  require(report["diagnostics"].size() == outcome.diagnostics.size());
  return 0;
}
