/*
 * Converts the check's diagnostics into the report's list entries, in file order, each with its
 * place, severity word, code, message and, where it can be read, its source line in UTF-8.
 */
#include "author/report_diagnostics.h"

#include "model/code_page_1252.h"

namespace scenario::author {

std::vector<report::ReportDiagnostic> report_diagnostics(std::vector<check::Diagnostic> findings,
                                                         const ShownFiles& files) {
  // The vector is taken by value, so sorting changes only this copy.
  sort_by_place(findings);
  std::vector<report::ReportDiagnostic> list;
  for (const check::Diagnostic& d : findings) {
    report::ReportDiagnostic item;
    item.where = place_of(d.where, files);
    // Any level other than error or warning is shown as "note".
    item.severity = d.level == check::Level::error     ? "error"
                    : d.level == check::Level::warning ? "warning"
                                                       : "note";
    item.code = d.code;
    item.message = d.message;
    const SourceText* text = d.where.file == TextFile::route   ? files.route_text
                             : d.where.file == TextFile::train ? files.train_text
                                                               : nullptr;
    // A source line is given only for the route or train file, when its text could be read, and
    // for a line from 1 up. A line past the end converts to an empty text.
    if (text && d.where.line > 0)
      item.source_line = code_page_1252_to_utf8(text->line(d.where.line));
    list.push_back(std::move(item));
  }
  return list;
}

}  // namespace scenario::author
