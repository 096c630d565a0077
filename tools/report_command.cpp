/*
 * Carries out `scenario report` in a fixed order. It resolves each output to a file, refuses any
 * output that is the route or train file, then reads and compiles in memory through
 * report_scenario. It writes the page and then the pictures asked for, and only then tells the
 * compile's diagnostics and the line naming what was written. The refusal comes before any
 * reading, so nothing is written in that case. Any file fault stops at once with kToolFileFault,
 * and the files already written stay in place.
 */
#include "report_command.h"

#include <optional>
#include <utility>

#include "author/compile_text.h"
#include "author/exit_status.h"
#include "author/report_data.h"
#include "author_files.h"
#include "check_cli/terminal.h"
#include "compile_command.h"
#include "messages/messages.h"
#include "model/code_page_1252.h"
#include "output_path.h"
#include "platform/file_system.h"

namespace scenario::tool {

namespace {

// Parent folders are made first so that an output in a new folder can be written. The text is
// handed to replace_file through its writer callback.
FileResult<> write_text(const std::filesystem::path& path, const std::string& text) {
  if (auto placed = make_parent_folders(path); !placed) return placed;
  return replace_file(path, [&](ByteWriter& out) { out.text(text); });
}

// The outputs as files: a folder given for one takes the file named for the scenario in it.
ReportRequest with_output_files(const ReportRequest& request) {
  // For example, line "Roma" and number "12" give the stem "Roma_12". The identity arrives in code
  // page 1252 from the command line, and it is turned back into UTF-8 here so that the u8string
  // path holds the right characters.
  const std::string stem = code_page_1252_to_utf8(request.line_name + "_" + request.train_number);
  const auto own = [&stem](const char* ending) {
    const std::string name = stem + ending;
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
  };
  ReportRequest resolved = request;
  resolved.html = output_file(request.html, own(".html"));
  // A picture left empty stays unrequested. The page is always resolved because --output is
  // required.
  if (!request.map_svg.empty()) resolved.map_svg = output_file(request.map_svg, own("_map.svg"));
  if (!request.profile_svg.empty()) {
    resolved.profile_svg = output_file(request.profile_svg, own("_profile.svg"));
  }
  return resolved;
}

FileResult<> write_picture(const std::filesystem::path& path, const std::string& svg) {
  // An empty path means the picture was not asked for, so this succeeds without writing anything.
  if (path.empty()) return {};
  return write_text(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg + "\n");
}

// The output that would overwrite one of the author's files, if any.
const std::filesystem::path* overwritten_input(const ReportRequest& request) {
  // With the error_code overload, a path that does not exist yet reports an error and false, so a
  // new output never matches an input.
  for (const std::filesystem::path* output :
       {&request.html, &request.map_svg, &request.profile_svg}) {
    for (const std::filesystem::path* input : {&request.route, &request.train}) {
      std::error_code error;
      if (!output->empty() && std::filesystem::equivalent(*output, *input, error)) return output;
    }
  }
  return nullptr;
}

// The page and the pictures written, as given: "report.html, map.svg".
std::string written_pages(const ReportRequest& request) {
  std::string names = path_text(request.html);
  for (const std::filesystem::path* picture : {&request.map_svg, &request.profile_svg}) {
    if (!picture->empty()) names += ", " + path_text(*picture);
  }
  return names;
}

int file_fault(const FileFault& fault, messages::Language language, std::ostream& err) {
  err << messages::format(language, messages::MessageKey::tool_cannot_go_on,
                          {{"reason", fault.describe()}})
      << "\n";
  return kToolFileFault;
}

}  // namespace

int write_report(const ReportRequest& asked, std::ostream& err) {
  // Resolving comes first so that a folder output is compared as the file it will become.
  const ReportRequest request = with_output_files(asked);
  if (const std::filesystem::path* output = overwritten_input(request)) {
    err << "scenario: " << path_text(*output)
        << " is the route or train file; the report never writes over the author's files\n";
    return kToolUsage;
  }
  auto read =
      read_compile_input(request.route, request.train, {request.line_name, request.train_number});
  if (!read) return file_fault(read.fault(), request.language, err);
  author::CompileInput input = std::move(read).value();
  input.profile = request.profile;
  input.encoding = request.encoding;
  const author::ReportResult done = author::report_scenario(input);
  // A fault in the compile's own file step is told as a file fault instead of as diagnostics.
  if (!done.compiled.fault) return file_fault(done.compiled.fault.fault(), request.language, err);
  // With no page, the diagnostics are told as `scenario compile` tells them and the compile's
  // status is returned, with nothing written.
  if (!done.page) {
    err << author::compile_text(input, done.compiled, colour_by_default(err), request.language);
    return author::exit_status(done.compiled);
  }
  const report::Report& page = *done.page;
  // If one write fails, the files written before it are left as they are.
  if (auto written = write_text(request.html, page.html); !written) {
    return file_fault(written.fault(), request.language, err);
  }
  if (auto written = write_picture(request.map_svg, page.map_svg); !written) {
    return file_fault(written.fault(), request.language, err);
  }
  if (auto written = write_picture(request.profile_svg, page.profile_svg); !written) {
    return file_fault(written.fault(), request.language, err);
  }
  // The diagnostics come after the writes, so the line naming the files is the last one told.
  err << author::compile_text(input, done.compiled, colour_by_default(err), request.language);
  err << messages::format(request.language, messages::MessageKey::tool_wrote_pages,
                          {{"files", written_pages(request)}})
      << "\n";
  return author::exit_status(done.compiled);
}

}  // namespace scenario::tool
