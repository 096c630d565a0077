#pragma once

#include <optional>
#include <string>
#include <vector>

#include "author/compile.h"
#include "author/source_text.h"
#include "check/diagnostic.h"

namespace scenario::author {

// What the check before a pack found: the compile's result, the warnings and notes as the check
// reports them (with W20 for a source named as the pack names its own copy), in file order, and
// why the pack would skip a whole text file, when it would; the texts, to quote.
struct PackCheck {
  CompileResult compiled;
  std::vector<check::Diagnostic> findings;
  std::optional<std::string> skipped;
  std::optional<SourceText> route_text;
  std::optional<SourceText> train_text;
};

// Compiles the texts as the build-time check does, watched as the check watches it; the binary
// files are not kept. A train file without "[generale]" leaves the scenario without its data,
// though the compile records no failure for it: that is the file the pack skips whole.
PackCheck check_for_pack(const CompileInput& input);

// Whether the scenario may be packed: a failure the pack would record, its error box or a file
// it skips whole refuses it, unless failures are allowed. `said` tells which, and what is done.
struct PackVerdict {
  bool pack = false;
  int status = 0;  // the exit status of a refusal: the compile's, or 1 for a file skipped whole
  std::string said;
};
PackVerdict pack_verdict(const PackCheck& checked, bool allow_failures);

}  // namespace scenario::author
