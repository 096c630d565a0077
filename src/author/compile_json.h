#pragma once

#include <string>
#include <vector>

#include "author/compile.h"

namespace scenario::author {

// The compile's outcome as one JSON object on one line: error_code, error_position, fatal, file
// (the author's file the failing record came from, as `input` names it), line, message and
// outputs (`written`: the names of the binary files delivered, UTF-8). Text that is not UTF-8 is
// replaced, so that the object always parses.
std::string compile_json(const CompileInput& input, const CompileResult& result,
                         const std::vector<std::string>& written);

}  // namespace scenario::author
