#include "author/exit_status.h"

namespace scenario::author {

// Maps a compile's or a check's result to the tool's exit status; the first test that matches
// decides.
int exit_status(const CompileResult& result) {
  if (!result.fault) return kToolFileFault;
  // The error box is tested before the recorded failure, so a run it stopped gives 2 even though
  // it also failed.
  if (result.fatal) return kToolErrorBox;
  return result.failed() ? kToolRecordedFailure : kToolSuccess;
}

int exit_status(const CheckResult& result) {
  if (result.fault) return kToolFileFault;
  return result.failed ? kToolRecordedFailure : kToolSuccess;
}

}  // namespace scenario::author
