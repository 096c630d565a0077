/*
 * Parses the `scenario` command line with CLI11 and runs exactly one subcommand. run_tool builds
 * every subcommand, binding each option by reference to a request object or local variable that
 * lives in run_tool. It parses once, settles the message language, and converts the identity of
 * the chosen command to code page 1252 before handing its request on. A parse error returns
 * kToolSuccess for help output and kToolUsage otherwise. A std::exception from a command becomes
 * one internal-error line and kToolInternalError. Compile is the last branch, reached when no
 * other subcommand was parsed.
 */
#include "tool_main.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <string>

#include "author/explain.h"
#include "author/format_explanation.h"
#include "check_cli/check_options.h"
#include "check_cli/terminal.h"
#include "compile_command.h"
#include "diff_command.h"
#include "dump_command.h"
#include "encoding_option.h"
#include "inspect/kind_names.h"
#include "model/code_page_1252.h"
#include "pack_command.h"
#include "platform/program_file.h"
#include "platform/user_language.h"
#include "report_command.h"
#include "utf8_path.h"
#include "verify_command.h"
#include "word_choice.h"

namespace scenario::tool {

namespace {

// The identity becomes part of file names, so it must not lead out of the working folder.
std::string no_folder_separator(const std::string& value) {
  // For a CLI11 validator, an empty string accepts the value and any other string is the reason it
  // is refused. For example, "a/b" is refused.
  return value.find_first_of("/\\") == std::string::npos ? std::string()
                                                         : "must not contain / or \\";
}

std::string known_kind(const std::string& value) {
  // Only kinds that inspect::kind_code recognises are accepted, and an unknown kind is named in
  // the refusal.
  return inspect::kind_code(value) ? std::string() : "no cell kind is named " + value;
}

// A wrong command line is told in one line, naming the subcommand.
std::string one_line_failure(const CLI::App* app, const CLI::Error& error) {
  // The parsed subcommands are added to the program's name, which gives for example "scenario
  // pack: <error> (see scenario pack --help)".
  std::string command = app->get_name();
  for (const CLI::App* sub : app->get_subcommands()) command += " " + sub->get_name();
  return command + ": " + error.what() + " (see " + command + " --help)\n";
}

// --line and --number of the inspecting commands, which name a set in a folder.
void identity_options(CLI::App* command, std::optional<std::string>& line,
                      std::optional<std::string>& number) {
  // These options are optional values: an option left out stays empty, so the command can tell an
  // absent identity from one given as text.
  command->add_option("--line", line, "Line name of the set in a folder")
      ->check(CLI::Validator(no_folder_separator, "NAME", "no folder separator"));
  command->add_option("--number", number, "Train number of the set in a folder")
      ->check(CLI::Validator(no_folder_separator, "NUMBER", "no folder separator"));
}

// A path option, taken as UTF-8 whatever the system.
CLI::Option* add_path(CLI::App* command, const std::string& name, std::filesystem::path& path,
                      const std::string& description) {
  // The option's text goes through path_from_utf8 instead of straight into the path. The callback
  // holds a reference to `path`, so the request must outlive parsing.
  return command->add_option_function<std::string>(
      name, [&path](const std::string& text) { path = path_from_utf8(text); }, description);
}

CLI::Option* add_path(CLI::App* command, const std::string& name,
                      std::optional<std::filesystem::path>& path, const std::string& description) {
  // The path is set only when the option is given, so a file left out stays nullopt.
  return command->add_option_function<std::string>(
      name, [&path](const std::string& text) { path = path_from_utf8(text); }, description);
}

CLI::Option* add_paths(CLI::App* command, const std::string& name,
                       std::vector<std::filesystem::path>& paths, const std::string& description) {
  // Each value is appended in the order given, and repeated options keep adding to the list.
  return command->add_option_function<std::vector<std::string>>(
      name,
      [&paths](const std::vector<std::string>& texts) {
        for (const std::string& text : texts) paths.push_back(path_from_utf8(text));
      },
      description);
}

// The pack holds its names as code page 1252 text; so does a compile that stands for it.
bool identity_in_code_page(std::string& line, std::string& number, const char* command,
                           std::ostream& err) {
  // Both names are converted before either is assigned, so when one fails, both are left as they
  // were. A name with a character code page 1252 lacks, such as a Greek letter, fails here.
  const auto line_1252 = utf8_to_code_page_1252(line);
  const auto number_1252 = utf8_to_code_page_1252(number);
  if (!line_1252 || !number_1252) {
    err << "scenario " << command
        << ": --line and --number must be UTF-8 text that code page 1252 holds\n";
    return false;
  }
  line = *line_1252;
  number = *number_1252;
  return true;
}

// The identity that names a set in a folder, when it is given, as the set's files name it.
bool identity_in_code_page(std::optional<std::string>& line, std::optional<std::string>& number,
                           const char* command, std::ostream& err) {
  // An absent option is converted as an empty string, and only the options that were given are
  // written back, so an absent one stays absent.
  std::string line_text = line.value_or("");
  std::string number_text = number.value_or("");
  if (!identity_in_code_page(line_text, number_text, command, err)) return false;
  if (line) line = line_text;
  if (number) number = number_text;
  return true;
}

CLI::App* add_pack(CLI::App& app, PackRequest& request, std::string& target) {
  // Every pack option writes into `request`, except --target, which goes into the string `target`
  // that run_pack maps later.
  CLI::App* pack = app.add_subcommand(
      "pack", "Make a pack executable carrying the scenario, for Windows or Linux");
  add_path(pack, "--route", request.route, "Route text file")->required();
  add_path(pack, "--train", request.train, "Train text file")->required();
  // These three optional files may be left out, and the pack then carries them empty.
  add_path(pack, "--notes", request.notes, "Notes text file (empty when left out)");
  add_path(pack, "--slowdowns", request.slowdowns, "Slowdowns text file (empty when left out)");
  add_path(pack, "--sheet", request.sheet, "Train sheet text file (empty when left out)");
  pack->add_option("--line", request.line_name, "Line name, as in the pack's file names")
      ->required();
  pack->add_option("--number", request.train_number, "Train number")->required();
  // IsMember limits --target to the two names that run_pack knows.
  pack->add_option("--target", target, "The system the pack runs on (default windows)")
      ->check(CLI::IsMember({"windows", "linux"}));
  // Whether this names the pack's file or a folder for it is decided inside pack_scenario.
  add_path(pack, "-o,--output", request.out, "The pack's file, or a folder for it");
  pack->add_flag("--allow-failures", request.allow_failures,
                 "Pack a scenario that records a failure or skips a whole file all the same");
  pack->add_flag("--force", request.force,
                 "Pack into a folder where running the pack would lose your text files");
  pack->add_flag("-q,--quiet", request.quiet, "Show no warnings, notes or success line");
  add_path(pack, "--stub", request.stub, "Make the pack from this stub, not the one installed");
  add_encoding_option(pack, request.encoding);
  return pack;
}

// --lang, on the command and on each subcommand, so that it is taken before or after the
// subcommand's name.
void language_options(CLI::App& app, std::optional<std::string>& language) {
  // The same optional value is bound on every command, so it does not matter where --lang appears.
  const auto add = [&language](CLI::App* command) {
    command
        ->add_option("--lang", language,
                     "Language of the messages, it or en (default: SCENARIO_LANG, then the "
                     "locale)")
        ->check(CLI::IsMember({"it", "en"}));
  };
  add(&app);
  // The always-true filter returns every defined subcommand and not just the parsed ones. This is
  // why run_tool must call this after the last subcommand is added.
  for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) add(command);
}

int run_pack(PackRequest& request, const std::string& target, std::ostream& err) {
  // IsMember allows only "windows" or "linux" here, and the default is "windows".
  request.target = target == "linux" ? PackTarget::linux : PackTarget::windows;
  // Stubs are looked for relative to this folder (stub_places).
  request.command_folder = running_program_file().parent_path();
  // Colour follows whether `err` is a terminal that takes it, as judged by colour_by_default.
  request.color = colour_by_default(err);
  const PackResult result = pack_scenario(request);
  // The report is told on every outcome, because pack_scenario puts its refusals and faults in it
  // as well as success.
  err << result.report;
  return result.status;
}

}  // namespace

int run_tool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app(
      "Compiles scenario text files the way a scenario pack does, makes packs, and shows, checks "
      "and compares the compiled files.",
      "scenario");
  // Exactly one subcommand must be given, so the parsed-checks below can treat the subcommands as
  // mutually exclusive.
  app.require_subcommand(1);
  app.failure_message(one_line_failure);

  CompileRequest request;
  // The flag is kept apart and becomes ProfileSwitch::skip or ::build only after parsing.
  bool no_profile = false;
  CLI::App* compile = app.add_subcommand(
      "compile", "Compile a route and a train file into the simulator's binary files");
  add_path(compile, "--route", request.route, "Route text file")->required();
  add_path(compile, "--train", request.train, "Train text file")->required();
  compile->add_option("--line", request.line_name, "Line name, as in the pack's file names")
      ->required()
      ->check(CLI::Validator(no_folder_separator, "NAME", "no folder separator"));
  compile->add_option("--number", request.train_number, "Train number")
      ->required()
      ->check(CLI::Validator(no_folder_separator, "NUMBER", "no folder separator"));
  // The compiled binary files are written into this folder.
  add_path(compile, "--out", request.out, "Folder for the binary files")->required();
  compile->add_flag("--no-profile", no_profile, "Do not build or write the line profile");
  compile->add_flag("--json", request.json, "Print one JSON object on standard output");
  add_encoding_option(compile, request.encoding);

  CheckRequest check_request;
  // The check command is built elsewhere, but with the same separator rule for its identity.
  CLI::App* check = add_check_command(
      app, check_request, CLI::Validator(no_folder_separator, "NAME", "no folder separator"));
  std::string explained;
  CLI::App* explain = add_explain_command(app, explained);

  ReportRequest report_request;
  // This flag maps to report_request.profile after parsing, just as compile's flag does.
  bool report_no_profile = false;
  CLI::App* report = app.add_subcommand(
      "report", "Compile a route and a train file and draw the result as one HTML page");
  add_path(report, "--route", report_request.route, "Route text file")->required();
  add_path(report, "--train", report_request.train, "Train text file")->required();
  report->add_option("--line", report_request.line_name, "Line name, as in the pack's file names")
      ->required()
      ->check(CLI::Validator(no_folder_separator, "NAME", "no folder separator"));
  report->add_option("--number", report_request.train_number, "Train number")
      ->required()
      ->check(CLI::Validator(no_folder_separator, "NUMBER", "no folder separator"));
  // A folder here receives "<line>_<number>.html", as resolved by write_report.
  add_path(report, "-o,--output", report_request.html, "HTML page to write")->required();
  add_path(report, "--map-svg", report_request.map_svg, "Also write the map as an SVG file");
  add_path(report, "--profile-svg", report_request.profile_svg,
           "Also write the profile as an SVG file");
  report->add_flag("--no-profile", report_no_profile,
                   "Compile without the line profile, as compile --no-profile does");
  add_encoding_option(report, report_request.encoding);
  DumpRequest dump;
  std::vector<std::string> kinds;
  // The range bounds are kept outside `dump` and copied into dump.filter only after a successful
  // parse.
  std::optional<std::int64_t> from_metres;
  std::optional<std::int64_t> to_metres;
  CLI::App* dump_command = app.add_subcommand(
      "dump", "Show what compiled files hold: the line profile, the scenario table, the cells");
  // A positional option: every bare argument after `dump` is taken as a file or a folder.
  add_paths(dump_command, "files", dump.inputs, "Compiled files, or a folder holding a set")
      ->required();
  identity_options(dump_command, dump.line_name, dump.train_number);
  // NonNegativeNumber refuses negative counts before dump sees them.
  dump_command
      ->add_option("--cells", dump.last_cell,
                   "The cell file holds cells 0 to N (when no scenario table is beside it)")
      ->check(CLI::NonNegativeNumber);
  dump_command
      ->add_option("--rows", dump.last_row,
                   "The profile holds rows 0 to M (when no scenario table is beside it)")
      ->check(CLI::NonNegativeNumber);
  add_word_option<inspect::DumpFormat>(dump_command, "--format", dump.format,
                                       {{"text", inspect::DumpFormat::text},
                                        {"json", inspect::DumpFormat::json},
                                        {"csv", inspect::DumpFormat::csv}},
                                       "text (default), json or csv");
  // One value for each --kind, split at commas: a folder or file after it is no kind.
  dump_command
      ->add_option("--kind", kinds,
                   "Only cells of these kinds, e.g. signal,code_change; a file with none of them "
                   "is left out")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->delimiter(',')
      ->check(CLI::Validator(known_kind, "KIND", "a cell kind"));
  // Nothing here checks that --from is not beyond --to.
  dump_command->add_option("--from", from_metres, "Only cells and profile rows from METRES on");
  dump_command->add_option("--to", to_metres, "Only cells and profile rows up to METRES");
  dump_command->add_flag("--all", dump.filter.all, "Text: list empty cells and slots too");

  VerifyRequest verify;
  CLI::App* verify_command =
      app.add_subcommand("verify", "Check that compiled files are whole and agree with each other");
  add_paths(verify_command, "files", verify.inputs, "Compiled files, or a folder holding a set")
      ->required();
  identity_options(verify_command, verify.line_name, verify.train_number);

  DiffRequest diff;
  // The default "text" applies when --format is left out. After parsing only "json" switches
  // diff.json.
  std::string diff_format = "text";
  CLI::App* diff_command =
      app.add_subcommand("diff", "Show what differs between two compiled sets, record by record");
  add_path(diff_command, "a", diff.a, "A folder holding a set, or a compiled file")->required();
  add_path(diff_command, "b", diff.b, "A folder, or a compiled file of the same kind")->required();
  identity_options(diff_command, diff.line_name, diff.train_number);
  diff_command->add_option("--format", diff_format, "text (default) or json")
      ->check(CLI::IsMember({"text", "json"}));

  PackRequest pack_request;
  // The default makes a pack for Windows when --target is left out.
  std::string target = "windows";
  CLI::App* pack = add_pack(app, pack_request, target);
  std::optional<std::string> language_option;
  // This must stay after every add_subcommand, or a later subcommand would lack --lang.
  language_options(app, language_option);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints help or the one-line failure. Status 0 comes from --help and similar
    // requests, and every other status is told as a usage error.
    const int status = app.exit(e, out, err);
    return status == 0 ? kToolSuccess : kToolUsage;
  }

  // The language is settled only after parsing, because --lang may follow the subcommand's name.
  const messages::Language language = user_language(language_option);
  request.language = language;
  check_request.language = language;
  report_request.language = language;
  pack_request.language = language;

  try {
    // With exactly one subcommand parsed, only one of these branches runs.
    if (check->parsed()) {
      // After this call, the check's identity is held as code page 1252 text.
      if (!identity_in_code_page(check_request.line_name, check_request.train_number, "check",
                                 err)) {
        return kToolUsage;
      }
      finish_check_request(check_request);
      return run_check(check_request, out, err);
    }
    if (explain->parsed()) {
      // A known code prints its explanation on standard output, and an unknown one is a usage
      // error.
      if (const auto text = author::explain_text(explained)) {
        out << *text;
        return kToolSuccess;
      }
      err << "scenario: " << explained << " is no code of the system; see the README's tables\n";
      // When a close known word exists, it is offered as a suggestion after the refusal.
      if (const auto nearest = author::nearest_explained_word(explained)) {
        err << "scenario: did you mean \"" << *nearest << "\"?\n";
      }
      return kToolUsage;
    }
    if (report->parsed()) {
      if (!identity_in_code_page(report_request.line_name, report_request.train_number, "report",
                                 err)) {
        return kToolUsage;
      }
      report_request.profile = report_no_profile ? ProfileSwitch::skip : ProfileSwitch::build;
      return write_report(report_request, err);
    }
    if (dump_command->parsed()) {
      if (!identity_in_code_page(dump.line_name, dump.train_number, "dump", err)) {
        return kToolUsage;
      }
      // Each kind already passed known_kind during parsing, so kind_code has a value for every
      // one.
      for (const std::string& kind : kinds) dump.filter.kinds.push_back(*inspect::kind_code(kind));
      dump.filter.from_metres = from_metres;
      dump.filter.to_metres = to_metres;
      return run_dump(dump, out, err);
    }
    if (verify_command->parsed()) {
      if (!identity_in_code_page(verify.line_name, verify.train_number, "verify", err)) {
        return kToolUsage;
      }
      return run_verify(verify, out, err);
    }
    if (diff_command->parsed()) {
      if (!identity_in_code_page(diff.line_name, diff.train_number, "diff", err)) {
        return kToolUsage;
      }
      // The format was limited to "text" or "json" by IsMember.
      diff.json = diff_format == "json";
      return run_diff(diff, out, err);
    }
    // The pack's identity is not converted here. It stays as given on the command line, and
    // pack_scenario checks it itself (status 64).
    if (pack->parsed()) return run_pack(pack_request, target, err);

    // This branch is compile, which is reached because require_subcommand(1) and the branches
    // above leave no other choice.
    if (!identity_in_code_page(request.line_name, request.train_number, "compile", err)) {
      return kToolUsage;
    }
    request.profile = no_profile ? ProfileSwitch::skip : ProfileSwitch::build;
    return run_compile(request, out, err);
  } catch (const std::exception& fault) {
    err << "scenario: internal error: " << fault.what() << "\n";
    return kToolInternalError;
  }
}

}  // namespace scenario::tool
