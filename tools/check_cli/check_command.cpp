/*
 * Runs `scenario check`: it reads the route and train files, passes them with the request's
 * choices to the author library's check, and writes the report in the format asked for. A read
 * fault, or a fault the check reports, ends the run with one localized line on `err`, and no
 * report is written. Otherwise JSON goes on `out`, while human or gcc text goes on `err`. The
 * status comes from the author library's exit-status rules, except for a read fault, which gives
 * kToolFileFault.
 */
#include "check_cli/check_command.h"

#include <algorithm>
#include <utility>

#include "author/check.h"
#include "author/check_json.h"
#include "author/diagnostic_text.h"
#include "author/exit_status.h"
#include "author_files.h"
#include "check_cli/terminal.h"
#include "messages/messages.h"
#include "model/file_fault.h"

namespace scenario::tool {

namespace {

// The line that ends a check which could not read or compile the files.
std::string cannot_go_on(const FileFault& fault, messages::Language language) {
  return messages::format(language, messages::MessageKey::tool_cannot_go_on,
                          {{"reason", fault.describe()}}) +
         "\n";
}

using author::ShownFiles;
using check::Diagnostic;
using check::Level;

bool use_color(ColorChoice choice, const std::ostream& err) {
  // "always" and "never" decide on their own; only "automatic" asks whether `err` should be
  // coloured.
  if (choice != ColorChoice::automatic) return choice == ColorChoice::always;
  return colour_by_default(err);
}

// The check the author library runs for `request`.
author::CheckInput check_input(const CheckRequest& request, author::CompileInput compile) {
  // The encoding travels inside the compile input, so the request's choice is set there before the
  // check sees it.
  compile.encoding = request.encoding;
  author::CheckInput input;
  input.compile = std::move(compile);
  input.identity_given = request.identity_given;
  input.werror = request.werror;
  input.exclude = request.exclude;
  return input;
}

}  // namespace

int run_check(const CheckRequest& request, std::ostream& out, std::ostream& err) {
  auto compile =
      read_compile_input(request.route, request.train, {request.line_name, request.train_number});
  if (!compile) {
    err << cannot_go_on(compile.fault(), request.language);
    return author::kToolFileFault;
  }
  const author::CheckInput input = check_input(request, std::move(compile).value());
  const author::CheckResult outcome = author::check_scenario(input);
  // A fault means there are no findings worth showing, so the run stops after the one line.
  if (outcome.fault) {
    err << cannot_go_on(*outcome.fault, request.language);
    return author::exit_status(outcome);
  }
  // The file names and texts the report quotes, taken from the same input the check ran on.
  const ShownFiles files = outcome.shown(input);
  switch (request.format) {
    case CheckFormat::json:
      out << author::check_json(outcome, files);
      break;
    case CheckFormat::gcc:
      err << author::gcc_text(outcome.diagnostics, files);
      break;
    case CheckFormat::human:
      err << author::human_text(outcome.diagnostics, files, use_color(request.color, err));
      // The summary of counts follows the findings only in human format; gcc and JSON leave it
      // out.
      err << author::summary_line(outcome.diagnostics, request.language) << "\n";
      break;
  }
  return author::exit_status(outcome);
}

}  // namespace scenario::tool
