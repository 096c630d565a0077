#include "pack_command.h"

#include <system_error>
#include <variant>

#include "author/compile_text.h"
#include "author/diagnostic_text.h"
#include "author/encoding_diagnostics.h"
#include "author/exit_status.h"
#include "author/pack_check.h"
#include "author/source_text.h"
#include "author_files.h"
#include "compile_command.h"
#include "messages/messages.h"
#include "model/code_page_1252.h"
#include "model/file_fault.h"
#include "output_path.h"
#include "pack_folder.h"
#include "packer/make_pack.h"
#include "packer/pack_names.h"
#include "payload/text_writers.h"
#include "platform/file_system.h"

#ifndef SCENARIO_STUBS_FROM_COMMAND
#define SCENARIO_STUBS_FROM_COMMAND "../lib/scenario"
#endif

namespace scenario::tool {

namespace {

using packer::NameRefusal;
using packer::PackIdentity;

constexpr std::string_view kNotPacked =
    "scenario: not packed: a text file cannot be converted to code page 1252\n";

PackResult refused(int status, std::string report) {
  PackResult result;
  result.status = status;
  result.report = std::move(report);
  return result;
}

PackResult file_fault(const FileFault& fault) {
  return refused(kToolFileFault, "scenario: cannot pack: " + fault.describe() + "\n");
}

using ReadText = std::variant<author::AuthorText, author::TextRefusal>;

// The author's file as the pack carries it, or empty text for one left out.
FileResult<ReadText> read_text(const std::optional<std::filesystem::path>& file,
                               author::EncodingChoice encoding) {
  if (!file) return ReadText(author::AuthorText());
  const auto bytes = read_whole_file(*file);
  if (!bytes) return bytes.fault();
  return author::read_author_text(bytes.value(), encoding);
}

// The warnings and notes as `scenario check` shows them, quoting the author's route and train
// text (nothing quoted of a file that is not there).
std::string shown_findings(const author::PackCheck& checked, const PackRequest& request,
                           const std::optional<author::SourceText>& route,
                           const std::optional<author::SourceText>& train) {
  if (request.quiet || checked.findings.empty()) return {};
  const author::ShownFiles files{path_text(request.route), path_text(request.train),
                                 route ? &*route : nullptr, train ? &*train : nullptr};
  return author::human_text(checked.findings, files, request.color);
}

std::filesystem::path find_stub(const PackRequest& request, std::string& looked) {
  if (request.stub) return *request.stub;
  for (const std::filesystem::path& place : stub_places(request.command_folder, request.target)) {
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) return place;
    looked += (looked.empty() ? "" : ", ") + path_text(place);
  }
  return {};
}

std::filesystem::path pack_path(const PackRequest& request, const PackIdentity& identity) {
  std::string name = code_page_1252_to_utf8(identity.line_name + "_" + identity.train_number);
  if (request.target == PackTarget::windows) name += ".exe";
  const std::filesystem::path file(std::u8string(name.begin(), name.end()));
  if (!request.out) return file;
  return output_file_or_new_folder(*request.out, file);
}

// A Linux pack is written executable from the start: the bytes go to a temporary file beside
// the target, which is made executable wherever it is readable and only then renamed over it.
// A fault names the pack, as for a Windows pack: the temporary file is gone again.
FileResult<> write_pack(const std::filesystem::path& target, const std::string& bytes,
                        PackTarget pack_target) {
  const auto fill = [&bytes](ByteWriter& out) { out.text(bytes); };
  if (pack_target == PackTarget::windows) return replace_file(target, fill);
  std::filesystem::path temporary = target;
  temporary += ".packing";
  if (auto written = replace_file(temporary, fill); !written) {
    return FileFault{target, written.fault().reason};
  }
  using std::filesystem::perms;
  std::error_code error;
  const perms mode = std::filesystem::status(temporary, error).permissions();
  perms executable = perms::none;
  if ((mode & perms::owner_read) != perms::none) executable |= perms::owner_exec;
  if ((mode & perms::group_read) != perms::none) executable |= perms::group_exec;
  if ((mode & perms::others_read) != perms::none) executable |= perms::others_exec;
  if (!error)
    std::filesystem::permissions(temporary, executable, std::filesystem::perm_options::add, error);
  if (!error) std::filesystem::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return FileFault{target, error.message()};
  }
  return {};
}

// Why the pack may not go beside `target`, where its run would lose the author's files; empty
// when it may, or when told to all the same. `texts` are the five texts the pack carries.
std::string folder_refusal(const PackRequest& request, const PackIdentity& identity,
                           const std::filesystem::path& target, const std::string (&texts)[5]) {
  if (request.force) return {};
  ScenarioState named;
  named.line_name = identity.line_name;
  named.train_number = identity.train_number;
  const LeftTexts left{text_file_bytes(texts[2]), text_file_bytes(texts[3]),
                       text_file_bytes(texts[4])};
  const std::vector<LostFile> lost = files_a_run_would_lose(target.parent_path(), named, left);
  return lost.empty() ? std::string() : lost_files_refusal(target.parent_path(), lost);
}

// "wrote pack 'packs/L_T' (146 KB) for line L, train T".
std::string written_line(const std::filesystem::path& pack, std::uintmax_t bytes,
                         const PackIdentity& identity, messages::Language language) {
  const std::u8string shown = pack.generic_u8string();
  return messages::format(language, messages::MessageKey::tool_wrote_pack,
                          {{"pack", std::string(shown.begin(), shown.end())},
                           {"size", std::to_string((bytes + 500) / 1000)},
                           {"line", code_page_1252_to_utf8(identity.line_name)},
                           {"train", code_page_1252_to_utf8(identity.train_number)}}) +
         "\n";
}

}  // namespace

std::vector<std::filesystem::path> stub_places(const std::filesystem::path& command_folder,
                                               PackTarget target) {
  const char* name = target == PackTarget::windows ? kWindowsStubName : kLinuxStubName;
  return {command_folder / name,
          (command_folder / SCENARIO_STUBS_FROM_COMMAND / name).lexically_normal()};
}

PackResult pack_scenario(const PackRequest& request) {
  const auto named = packer::pack_identity(request.line_name, request.train_number);
  if (const auto* refusal = std::get_if<NameRefusal>(&named)) {
    return refused(kToolUsage, "scenario pack: " + refusal->reason + "\n");
  }
  const PackIdentity& identity = std::get<PackIdentity>(named);

  auto read =
      read_compile_input(request.route, request.train, {identity.line_name, identity.train_number});
  if (!read) {
    return refused(kToolFileFault,
                   messages::format(request.language, messages::MessageKey::tool_cannot_go_on,
                                    {{"reason", read.fault().describe()}}) +
                       "\n");
  }
  author::CompileInput input = std::move(read).value();
  input.encoding = request.encoding;
  const author::PackCheck checked = author::check_for_pack(input);
  const std::string failure =
      author::compile_text(input, checked.compiled, request.color, request.language);
  if (checked.compiled.refused) {
    return refused(author::exit_status(checked.compiled), failure + std::string(kNotPacked));
  }
  // Told in this order: the warnings and notes, the failure, what is done about them.
  const author::PackVerdict verdict = author::pack_verdict(checked, request.allow_failures);
  if (!verdict.pack) {
    return refused(verdict.status,
                   shown_findings(checked, request, checked.route_text, checked.train_text) +
                       failure + verdict.said);
  }

  std::string texts[5];
  std::optional<author::SourceText> sources[2];
  std::string other_files;  // what is said of the notes, slowdowns and sheet files
  const std::optional<std::filesystem::path> files[5] = {
      request.route, request.train, request.notes, request.slowdowns, request.sheet};
  for (int k = 0; k < 5; ++k) {
    auto read = read_text(files[k], request.encoding);
    if (!read) return file_fault(read.fault());
    // The compile has told about the route and train files already, unless they changed since.
    if ((k >= 2 || std::holds_alternative<author::TextRefusal>(read.value())) && files[k]) {
      other_files += author::other_file_text(path_text(*files[k]), read.value());
    }
    if (std::holds_alternative<author::TextRefusal>(read.value())) {
      return refused(kToolRecordedFailure, other_files + std::string(kNotPacked));
    }
    const auto& text = std::get<author::AuthorText>(read.value());
    if (k < 2) sources[k] = author::SourceText(text);
    texts[k] = text.text;
  }
  // Quoted from the bytes just read: a file is read for the check and for the pack, no more.
  PackResult result;
  result.report = shown_findings(checked, request, sources[0], sources[1]) + failure + other_files +
                  verdict.said;
  const std::filesystem::path target = pack_path(request, identity);
  if (const std::string refusal = folder_refusal(request, identity, target, texts);
      !refusal.empty()) {
    result.status = kToolWouldLoseFiles;
    result.report += refusal;
    return result;
  }

  std::string looked;
  const std::filesystem::path stub_file = find_stub(request, looked);
  if (stub_file.empty()) {
    return refused(kToolFileFault,
                   "scenario: cannot pack: no stub for the target; looked for " + looked + "\n");
  }
  const auto stub = read_whole_file(stub_file);
  if (!stub) return file_fault(stub.fault());
  const auto made = packer::make_pack(
      {request.target, stub.value(), identity, texts[0], texts[1], texts[2], texts[3], texts[4]});
  if (const auto* refusal = std::get_if<packer::PackRefusal>(&made)) {
    if (refusal->kind == packer::PackRefusal::Kind::payload_too_large) {
      return refused(kToolFileFault, "scenario pack: " + refusal->reason + "\n");
    }
    return file_fault(FileFault{stub_file, "not a pack stub: " + refusal->reason});
  }

  const std::string& pack = std::get<std::string>(made);
  if (auto placed = make_parent_folders(target); !placed) return file_fault(placed.fault());
  if (auto written = write_pack(target, pack, request.target); !written) {
    return file_fault(written.fault());
  }
  result.status = kToolSuccess;
  result.written = target;
  if (!request.quiet)
    result.report += written_line(target, pack.size(), identity, request.language);
  return result;
}

}  // namespace scenario::tool
