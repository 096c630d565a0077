#pragma once

#include "author/check.h"
#include "author/compile.h"

namespace scenario::author {

// The exit statuses of the author's commands.
enum ToolStatus : int {
  kToolSuccess = 0,          // no failure recorded; what was asked for was written
  kToolRecordedFailure = 1,  // a failure was recorded, or the check failed
  kToolErrorBox = 2,         // the run was stopped by error 1250 or 1251; no binary file
  kToolUsage = 64,           // the command line was wrong
  kToolInternalError = 70,   // a fault of the tool itself
  kToolWouldLoseFiles = 73,  // `scenario pack`: its run in the pack's folder would lose the
                             // author's text files; nothing was written
  kToolFileFault = 74,       // a file could not be read or written
};

// The status of a compile, as `compile`, `report` and `pack` give it: 74 for a fault, 2 when
// the error box stopped the run, 1 when the pack would record a failure, compile nothing or a
// file could not be converted, 0 otherwise.
int exit_status(const CompileResult& result);

// The status of a check: it passes (0) or fails (1); the error box fails it like any failure.
int exit_status(const CheckResult& result);

}  // namespace scenario::author
