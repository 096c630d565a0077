#pragma once

#include <string>

#include "author/compile.h"
#include "messages/language.h"

namespace scenario::author {

// What `scenario compile` says of a compile on standard error: a note W19 for each file
// converted to code page 1252 and the error of one that could not be, its failure shown as the
// check shows it (location with the column, the source line, a caret, then notes), the error
// box, a compile that left nothing; empty when there is nothing to say. The lines of its own
// (nothing compiled, cannot go on) are in `language`; the diagnostics are in English yet.
std::string compile_text(const CompileInput& input, const CompileResult& result, bool color,
                         messages::Language language = messages::Language::en);

}  // namespace scenario::author
