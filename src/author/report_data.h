#pragma once

#include <optional>

#include "author/compile.h"
#include "report/report_page.h"

namespace scenario::author {

// A report of the author's texts: the compile's result, as `scenario compile` would tell it,
// and the page with its two pictures; no page when a file could not be converted to code page
// 1252 (nothing was compiled).
struct ReportResult {
  CompileResult compiled;
  std::optional<report::Report> page;
};

// Compiles the texts as compile_scenario does and draws the report of the compiled scenario.
// To tell the train file's code changes from those of the placement pass, the texts are first
// parsed on their own, which gives the cells as they stand before the placement; a tracer of
// the cells the parse filled watches the compile, so that the page gives each feature by the
// metres of its record. The page lists what the check found in the text as it was read.
ReportResult report_scenario(const CompileInput& input);

}  // namespace scenario::author
