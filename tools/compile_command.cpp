#include "compile_command.h"

#include <system_error>
#include <vector>

#include "author/compile_json.h"
#include "author/compile_text.h"
#include "author/encoding_diagnostics.h"
#include "author_files.h"
#include "check_cli/terminal.h"
#include "messages/messages.h"
#include "model/code_page_1252.h"
#include "platform/disk_folder.h"

namespace scenario::tool {

namespace {

FileResult<> make_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    return FileFault{folder, error ? error.message() : "is not a folder"};
  }
  return {};
}

// Writes the compiled files into `out`, each whole, in the order the run wrote them, and adds
// each name written (UTF-8) to `written`. Stops at the first fault.
FileResult<> deliver(const std::vector<author::CompiledFile>& files,
                     const std::filesystem::path& out, std::vector<std::string>& written) {
  DiskFolder folder(out, Flush::to_disk);
  for (const author::CompiledFile& file : files) {
    if (auto replaced =
            folder.replace(file.name, [&file](ByteWriter& bytes) { bytes.text(file.bytes); });
        !replaced) {
      return replaced;
    }
    written.push_back(code_page_1252_to_utf8(file.name));
  }
  return {};
}

// What the compile delivered, for its human report: "wrote L_linea.dat, L_T.sim, L_T.dat in
// DIR" and a line end; empty when it delivered no file.
std::string written_files(const std::filesystem::path& out, const std::vector<std::string>& written,
                          messages::Language language) {
  if (written.empty()) return {};
  std::string names;
  for (const std::string& name : written) names += (names.empty() ? "" : ", ") + name;
  return messages::format(language, messages::MessageKey::tool_wrote_files,
                          {{"files", names}, {"folder", path_text(out)}}) +
         "\n";
}

}  // namespace

int run_compile(const CompileRequest& request, std::ostream& out, std::ostream& err) {
  author::CompileInput input;
  author::CompileResult result;
  std::vector<std::string> written;
  if (auto made = make_folder(request.out); !made) {
    result.fault = made;
  } else if (auto read = read_compile_input(request.route, request.train,
                                            {request.line_name, request.train_number});
             !read) {
    result.fault = read.fault();
  } else {
    input = std::move(read).value();
    input.profile = request.profile;
    input.encoding = request.encoding;
    result = author::compile_scenario(input);
    if (result.fault) result.fault = deliver(result.outputs, request.out, written);
  }

  if (request.json) {
    out << author::compile_json(input, result, written);
    // The notes of converted files are not part of the object: they go where the text report
    // would be.
    author::CompileResult notes_only;
    notes_only.converted = result.converted;
    notes_only.errors = author::encoding_diagnostics(notes_only);
    err << author::compile_text(input, notes_only, false, request.language);
  } else {
    err << author::compile_text(input, result, colour_by_default(err), request.language)
        << written_files(request.out, written, request.language);
  }
  return author::exit_status(result);
}

}  // namespace scenario::tool
