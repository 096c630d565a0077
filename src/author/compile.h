#pragma once

#include <optional>
#include <string>
#include <vector>

#include "author_text/author_text.h"
#include "check/diagnostic.h"
#include "check/failure_report.h"
#include "model/cell_array.h"
#include "model/file_fault.h"
#include "model/profile_switch.h"
#include "model/recorded_failure.h"
#include "model/scenario_state.h"
#include "parse/read_observer.h"

namespace scenario::author {

// One of the author's text files as a tool was given it: the name it is shown under (UTF-8: the
// path as the author gave it, or an editor's name for an unsaved buffer) and its bytes as saved.
// A file without bytes does not exist: the compile meets it missing, as the pack would.
struct AuthorFile {
  std::string path;
  std::optional<std::string> bytes;
};

// The scenario's identity as the pack holds it: code page 1252 text. It names the files the
// compile works on and enters the integrity codes.
struct Identity {
  std::string line_name;
  std::string train_number;
};

// What the author compiles: their two files, the identity, whether the line profile is built,
// and how the files are read (found from their bytes, or as the author says).
struct CompileInput {
  AuthorFile route;
  AuthorFile train;
  Identity identity;
  ProfileSwitch profile = ProfileSwitch::build;
  EncodingChoice encoding = EncodingChoice::automatic;
  // Told what the reader sees while the files are compiled; it changes nothing compiled.
  ReadObserver* observer = nullptr;
  // False when only the outcome matters (a check): the binary files are then not made at all,
  // which spares encoding a long line's plan; nothing else of the run changes.
  bool keep_outputs = true;
};

// An author's file that was saved in another encoding and converted to code page 1252.
struct ConvertedText {
  TextFile file = TextFile::none;
  SavedEncoding read_as = SavedEncoding::cp1252;
  bool byte_order_mark = false;
};

// An author's file that cannot be converted to code page 1252, and where.
struct RefusedText {
  TextFile file = TextFile::none;
  TextRefusal refusal;
};

// A binary file the compile wrote: its name as the pack names it (code page 1252) and its bytes.
struct CompiledFile {
  std::string name;
  std::string bytes;
};

// How the compile went.
struct CompileResult {
  RecordedFailure failure;               // the failure the run recorded last, as the run left it
  std::optional<FailureCode> fatal;      // 1250 or 1251 when the error box stopped the run
  bool nothing_compiled = false;         // the parse left no cells, so nothing could be written
  FileResult<> fault;                    // a fault of the compile's own folder (never expected)
  std::vector<ConvertedText> converted;  // the author's files read in another encoding
  // A file that cannot be converted to code page 1252: nothing was compiled, nothing written.
  std::optional<RefusedText> refused;
  // The binary files, in the order the run writes them (profile, table, cells); none when the
  // run wrote none or they were not to be kept.
  std::vector<CompiledFile> outputs;
  check::CompileFacts facts;  // the outcome as the check reports it
  // What the check saw while the files were read: the findings (warnings and notes) and the
  // errors (the recorded failure at its field, the error box, each with notes; W19 for a file
  // converted or refused).
  std::vector<check::Diagnostic> findings;
  std::vector<check::Diagnostic> errors;

  // True when the pack would record a failure, stop at the error box or compile nothing, or a
  // file could not be converted.
  bool failed() const { return failure.recorded() || fatal || nothing_compiled || refused; }
};

// Compiles the author's files exactly as the pack with that identity would, in memory: each is
// read as `encoding` says and converted to code page 1252 when it was saved in UTF-8 or UTF-16,
// then placed in a folder in memory under the name the pack gives it and in the form the pack
// writes it (CR LF line ends, nothing from the end sentinel on). The check watches the run, so
// that its findings and a recorded failure located at its field come with the result; a failure
// about cells runs the compile once more to name the records that took them. A file that cannot
// be converted stops the compile before it starts. `state` is left as the run left it, for
// whoever draws the compiled scenario.
CompileResult compile_scenario(const CompileInput& input, ScenarioState& state);

// The same without a state to keep.
CompileResult compile_scenario(const CompileInput& input);

// The compile alone, watched only by the input's observer: the result has no facts, findings or
// errors but W19's. For a second look at a compile whose outcome is known.
CompileResult compile_texts(const CompileInput& input, ScenarioState& state);

// The cells as the parse alone leaves them, before the placement of the code changes: the
// texts parsed on their own, as a run starts its parse. Nothing when a text cannot be converted
// or the parse left no cells.
std::optional<CellArray> cells_before_placement(const CompileInput& input);

// The file name alone of a path given as UTF-8 ("route.txt" of "work/route.txt").
std::string file_name_of(const std::string& path);

// The author's file `file` names in `input`; null for none.
const AuthorFile* author_file(const CompileInput& input, TextFile file);

}  // namespace scenario::author
