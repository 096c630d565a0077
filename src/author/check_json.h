#pragma once

#include <string>

#include "author/check.h"
#include "author/diagnostic_text.h"

namespace scenario::author {

// The check's result as one JSON object on one line:
//   {"outcome": {"code": 16, "position": 11950, "fatal": null},
//    "diagnostics": [{"file": ..., "line": 19, "column": 12, "endLine": 19, "endColumn": 17,
//                     "level": "error", "code": "16", "message": ..., "notes": [...]}]}
// where a missing place is null and endColumn is the column just past the field. Columns are
// bytes of the file as the author saved it. Text that is not UTF-8 is replaced, so that the
// object always parses.
std::string check_json(const CheckResult& outcome, const ShownFiles& files);

}  // namespace scenario::author
