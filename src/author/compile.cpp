#include "author/compile.h"

#include <filesystem>
#include <utility>
#include <variant>

#include "app/memorizza_dati.h"
#include "app/memorizza_percorso.h"
#include "author/encoding_diagnostics.h"
#include "author/located_failure.h"
#include "check/text_checker.h"
#include "memory_folder/memory_folder.h"
#include "model/file_names.h"
#include "parse/observer_pair.h"
#include "payload/text_writers.h"

namespace scenario::author {

namespace {

// The error box of a compile in memory: nothing to show; the result says the run stopped.
class NoErrorBox final : public ErrorBox {
 public:
  void show_error_box(std::string_view) override {}
};

// The folder of a run whose binary files are not kept: the texts are read and deleted in the
// folder in memory as ever, and a binary file is taken as written without being made. The
// compile writes its files last, after everything its outcome depends on.
class OutcomeOnlyFolder final : public TextFolder {
 public:
  explicit OutcomeOnlyFolder(TextFolder& texts) : texts_(texts) {}
  FileResult<> replace(std::string_view, const Fill&) override { return {}; }
  FileResult<bool> exists(std::string_view name) override { return texts_.exists(name); }
  FileResult<std::string> read(std::string_view name) override { return texts_.read(name); }
  FileResult<> remove(std::string_view name) override { return texts_.remove(name); }

 private:
  TextFolder& texts_;
};

// How the author's files went into the folder: those converted, in the order route, train, and
// the first that could not be, after which nothing more was placed.
struct PlacedTexts {
  std::vector<ConvertedText> converted;
  std::optional<RefusedText> refused;
};

// Places the author's file in `folder` as the pack would write it, in code page 1252, and adds
// to `placed` how it was read. A missing file is simply not placed: the run then meets it
// missing, as the pack would.
void place_text(const AuthorFile& author_file, TextFile file, EncodingChoice encoding,
                MemoryFolder& folder, const std::string& name, PlacedTexts& placed) {
  if (!author_file.bytes) return;
  const auto read = read_author_text(*author_file.bytes, encoding);
  if (const auto* refusal = std::get_if<TextRefusal>(&read)) {
    placed.refused = RefusedText{file, *refusal};
    return;
  }
  const AuthorText& text = std::get<AuthorText>(read);
  if (text.converted) placed.converted.push_back({file, text.read_as, text.byte_order_mark});
  folder.put(name, text_file_bytes(text.text));
}

PlacedTexts place_texts(const CompileInput& input, const ScenarioState& state,
                        MemoryFolder& folder) {
  PlacedTexts placed;
  place_text(input.route, TextFile::route, input.encoding, folder, route_text_name(state), placed);
  if (placed.refused) return placed;
  place_text(input.train, TextFile::train, input.encoding, folder, train_text_name(state), placed);
  return placed;
}

std::vector<std::string> produced_names(const ScenarioState& state, ProfileSwitch profile) {
  std::vector<std::string> names;
  if (profile == ProfileSwitch::build) names.push_back(profile_file_name(state));
  names.push_back(table_file_name(state));
  names.push_back(cells_file_name(state));
  return names;
}

// The binary files the run says it wrote, taken out of the folder; one that is missing is a
// fault, never a success.
FileResult<std::vector<CompiledFile>> take_outputs(const MemoryFolder& folder,
                                                   const std::vector<std::string>& names) {
  std::vector<CompiledFile> outputs;
  for (const std::string& name : names) {
    std::optional<std::string> bytes = folder.file(name);
    if (!bytes) return FileFault{name, "was not written by the compile"};
    outputs.push_back({name, std::move(*bytes)});
  }
  return outputs;
}

// Runs the compile on the placed texts with `observer` watching, and says how it went.
CompileResult run_compile(const CompileInput& input, ScenarioState& state, MemoryFolder& folder,
                          ReadObserver* observer) {
  CompileResult result;
  NoErrorBox box;
  OutcomeOnlyFolder outcome_only(folder);
  TextFolder& run_folder = input.keep_outputs ? static_cast<TextFolder&>(folder) : outcome_only;
  const auto run = memorizza_percorso(state, input.profile, box, run_folder, observer);
  result.failure = state.failure;
  if (!run) {
    result.fault = run.fault();
    return result;
  }
  switch (run.value().kind) {
    case RunOutcome::Kind::stopped_by_error_box:
      result.fatal = run.value().fatal_error;
      return result;
    case RunOutcome::Kind::nothing_compiled:
      result.nothing_compiled = true;
      return result;
    case RunOutcome::Kind::files_written:
      break;
  }
  if (!input.keep_outputs) return result;
  auto outputs = take_outputs(folder, produced_names(state, input.profile));
  if (!outputs) {
    result.fault = outputs.fault();
  } else {
    result.outputs = std::move(outputs).value();
  }
  return result;
}

// Places the texts and runs the compile with `observer` watching; nothing is run when a text
// cannot be converted.
CompileResult place_and_run(const CompileInput& input, ScenarioState& state,
                            ReadObserver* observer) {
  state.line_name = input.identity.line_name;
  state.train_number = input.identity.train_number;
  MemoryFolder folder;
  PlacedTexts placed = place_texts(input, state, folder);
  CompileResult result;
  if (!placed.refused) result = run_compile(input, state, folder, observer);
  result.converted = std::move(placed.converted);
  result.refused = std::move(placed.refused);
  result.errors = encoding_diagnostics(result);
  return result;
}

}  // namespace

std::string file_name_of(const std::string& path) {
  const std::u8string name =
      std::filesystem::path(std::u8string(path.begin(), path.end())).filename().u8string();
  return std::string(name.begin(), name.end());
}

const AuthorFile* author_file(const CompileInput& input, TextFile file) {
  return file == TextFile::route ? &input.route : file == TextFile::train ? &input.train : nullptr;
}

CompileResult compile_scenario(const CompileInput& input) {
  ScenarioState state;
  return compile_scenario(input, state);
}

std::optional<CellArray> cells_before_placement(const CompileInput& input) {
  ScenarioState parsed;
  parsed.line_name = input.identity.line_name;
  parsed.train_number = input.identity.train_number;
  parsed.profile_flag = static_cast<std::int32_t>(input.profile);
  MemoryFolder folder;
  if (place_texts(input, parsed, folder).refused) return std::nullopt;
  // The run reports what this pass might meet; here only the cells matter.
  static_cast<void>(memorizza_dati(parsed, folder));
  return std::move(parsed.cells);
}

CompileResult compile_texts(const CompileInput& input, ScenarioState& state) {
  return place_and_run(input, state, input.observer);
}

CompileResult compile_scenario(const CompileInput& input, ScenarioState& state) {
  check::TextChecker checker(state);
  CompileResult result;
  if (input.observer) {
    ObserverPair both(checker, *input.observer);
    result = place_and_run(input, state, &both);
  } else {
    result = place_and_run(input, state, &checker);
  }
  if (result.refused) return result;
  result.facts = facts_of(input, result);
  result.findings = checker.findings();
  for (check::Diagnostic& error : located_failure(input, result, checker, state)) {
    result.errors.push_back(std::move(error));
  }
  return result;
}

}  // namespace scenario::author
