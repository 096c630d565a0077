#pragma once

#include <optional>
#include <string>
#include <vector>

#include "author/compile.h"
#include "author/diagnostic_text.h"
#include "author/source_text.h"
#include "check/diagnostic.h"
#include "check/failure_report.h"

namespace scenario::author {

// What a check is asked for. The identity only changes the names of the files the compile works
// on and the integrity codes, so a placeholder stands in when the author gave none.
struct CheckInput {
  CompileInput compile;
  bool identity_given = false;
  bool werror = false;               // a warning fails the check
  std::vector<std::string> exclude;  // finding codes not to report, as "W06"
};

// The identity a check compiles under when the author gave none.
Identity placeholder_identity();

// What the check found: the compile's outcome and every diagnostic, in file order (route,
// train, then those of no file), the excluded codes left out (an error never is), and the two
// texts as the compile read them, to quote and to map columns through.
struct CheckResult {
  bool failed = false;  // the pack would record a failure, or the check fails on a warning
  std::optional<FileFault> fault;  // the compile's own folder failed it (never expected)
  check::CompileFacts facts;
  std::vector<check::Diagnostic> diagnostics;
  std::optional<SourceText> route_text;
  std::optional<SourceText> train_text;

  // The two files as the text forms name and quote them.
  ShownFiles shown(const CheckInput& input) const;
};

// Runs the pack's own compile on the author's texts in memory, with the checker watching the
// reading layer, and keeps no binary file. It fails when the pack would record a failure, stop
// at 1250 or 1251, compile nothing, or a file cannot be converted to code page 1252 (an error
// W19), and with `werror` on any warning left after the exclusions. A converted file gets a
// note W19; a source named as the pack names its own copy is noted (W20): by that name when the
// identity was given, by its shape if not.
CheckResult check_scenario(const CheckInput& input);

}  // namespace scenario::author
