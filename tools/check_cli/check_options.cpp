/*
 * Declares the `check` and `explain` subcommands on a CLI11 app. Each option writes straight into
 * a CheckRequest field, or into a string the caller owns, so these must outlive parsing.
 * Validators reject a bad finding code or identity while parsing. finish_check_request must run
 * after a successful parse, because it relies on those validators having accepted every excluded
 * code.
 */
#include "check_cli/check_options.h"

#include "check/finding.h"
#include "encoding_option.h"
#include "utf8_path.h"
#include "word_choice.h"

namespace scenario::tool {

namespace {

// Only findings can be left out: the failure the pack would record is always reported.
std::string finding_code_only(const std::string& value) {
  // In CLI11's convention, an empty string accepts the value. The refusal names the last finding's
  // code as the top of the range.
  return check::finding_named(value) ? std::string()
                                     : "is not a warning or note code (W01 to " +
                                           check::finding_code(check::all_findings().back()) + ")";
}

}  // namespace

// The paths are converted from UTF-8 in the option callbacks, so `request` is captured by
// reference and must outlive the parse.
CLI::App* add_check_command(CLI::App& app, CheckRequest& request, const CLI::Validator& identity) {
  CLI::App* check = app.add_subcommand(
      "check",
      "Report every problem in a route and a train file: the failure the pack would record "
      "and what it reads differently from how it looks");
  // Paths are UTF-8 text on every system, as for the other commands.
  check
      ->add_option_function<std::string>(
          "--route", [&request](const std::string& text) { request.route = path_from_utf8(text); },
          "Route text file")
      ->required();
  check
      ->add_option_function<std::string>(
          "--train", [&request](const std::string& text) { request.train = path_from_utf8(text); },
          "Train text file")
      ->required();
  CLI::Option* line =
      check->add_option("--line", request.line_name, "Line name (default: a placeholder)")
          ->check(identity);
  CLI::Option* number =
      check->add_option("--number", request.train_number, "Train number (default: a placeholder)")
          ->check(identity);
  // The two come together; either one tells that the identity is the author's.
  line->each([&request](const std::string&) { request.identity_given = true; });
  // Requiring each option from the other makes one without the other a usage error, so marking
  // identity_given on --line alone is enough.
  line->needs(number);
  number->needs(line);
  add_word_option<CheckFormat>(
      check, "--format", request.format,
      {{"human", CheckFormat::human}, {"gcc", CheckFormat::gcc}, {"json", CheckFormat::json}},
      "human (default), gcc or json");
  add_word_option<ColorChoice>(check, "--color", request.color,
                               {{"auto", ColorChoice::automatic},
                                {"always", ColorChoice::always},
                                {"never", ColorChoice::never}},
                               "auto (default), always or never");
  check->add_flag("--werror", request.werror, "Give status 1 for a warning too");
  // With the comma delimiter, "W04,W14" becomes two entries, and the validator checks each one
  // separately.
  check->add_option("--exclude", request.exclude, "Codes not to report, such as W04,W14")
      ->delimiter(',')
      ->check(CLI::Validator(finding_code_only, "CODE", "warning or note code"));
  add_encoding_option(check, request.encoding);
  return check;
}

// The WORD is only stored in `code`; what it names is looked up elsewhere.
CLI::App* add_explain_command(CLI::App& app, std::string& code) {
  CLI::App* explain = app.add_subcommand(
      "explain",
      "Explain a failure code (such as 16), a check code (W06), a record keyword (stazione) or a "
      "section head ([segnali])");
  explain->add_option("WORD", code, "The code, keyword or section head")->required();
  return explain;
}

void finish_check_request(CheckRequest& request) {
  // The dereference holds only because the --exclude validator accepted each value. Every accepted
  // spelling is replaced by the code finding_code gives, so the check compares against one form.
  for (std::string& code : request.exclude) code = check::finding_code(*check::finding_named(code));
}

}  // namespace scenario::tool
