#include "author/compile_json.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "model/error_meanings.h"
#include "model/file_fault.h"
#include "model/recorded_failure.h"

namespace scenario::author {

namespace {

constexpr std::string_view kNothingCompiled = "nothing was compiled; no binary file was written";

// The author's file `file` names; an empty path for none.
std::filesystem::path path_of(const CompileInput& input, TextFile file) {
  const AuthorFile* author = author_file(input, file);
  if (!author) return {};
  return std::filesystem::path(std::u8string(author->path.begin(), author->path.end()));
}

// The author's file the failure was found in; an empty path when it was found in none.
std::filesystem::path source_path(const CompileInput& input, const author::CompileResult& result) {
  return path_of(input, result.failure.source);
}

std::optional<std::string> source_file(const CompileInput& input,
                                       const author::CompileResult& result) {
  if (result.failure.source == TextFile::none) return std::nullopt;
  return path_text(source_path(input, result));
}

// The reader's detail names the file it was reading as the author knows it.
std::string recorded_message(const CompileInput& input, const CompileResult& result) {
  std::string message(error_meaning(result.failure.error_code));
  if (!result.failure.detail.empty()) {
    message += ": " + detail_text(result.failure.detail, source_path(input, result));
  }
  return message;
}

// A file that cannot be converted to code page 1252, with its column, which the object has no
// field of its own for.
std::string refused_message(const RefusedText& refused) {
  return refused.refusal.message + " (column " + std::to_string(refused.refusal.where.column) +
         "); nothing was compiled";
}

// The one-line summary: the fault, else a file refused, else the recorded failure, else the
// error box.
std::optional<std::string> summary(const CompileInput& input, const author::CompileResult& result) {
  if (!result.fault) return result.fault.fault().describe();
  if (result.refused) return refused_message(*result.refused);
  if (result.failure.recorded()) return recorded_message(input, result);
  if (result.fatal) return std::string(error_meaning(*result.fatal));
  if (result.nothing_compiled) return std::string(kNothingCompiled);
  return std::nullopt;
}

}  // namespace

std::string compile_json(const CompileInput& input, const CompileResult& result,
                         const std::vector<std::string>& written) {
  nlohmann::ordered_json report;
  report["error_code"] = result.failure.number();
  report["error_position"] = result.failure.error_position;
  report["fatal"] = result.fatal ? nlohmann::ordered_json(code_number(*result.fatal)) : nullptr;
  auto file = result.failure.recorded() ? source_file(input, result) : std::nullopt;
  std::int32_t line = result.failure.line;
  if (result.refused) {
    file = path_text(path_of(input, result.refused->file));
    line = result.refused->refusal.where.line;
  }
  report["file"] = file ? nlohmann::ordered_json(*file) : nullptr;
  report["line"] = file && line > 0 ? nlohmann::ordered_json(line) : nullptr;
  const auto message = summary(input, result);
  report["message"] = message ? nlohmann::ordered_json(*message) : nullptr;
  report["outputs"] = written;
  // Paths and a reader's message may hold bytes that are not UTF-8; the report must still print.
  return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace scenario::author
