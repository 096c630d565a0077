/*
 * Finds the files in a pack's folder that a run of the pack would destroy, and words the refusal
 * that lists them. The route and train files named for the identity are lost whenever they exist
 * there. The notes, slowdowns and sheet files are lost only when their bytes differ from the text
 * the pack writes for them, or when they cannot be read to compare. The refusal text goes to
 * standard error and lists each lost file with its reason.
 */
#include "pack_folder.h"

#include <system_error>

#include "author_files.h"
#include "model/file_fault.h"
#include "model/file_names.h"
#include "platform/file_system.h"

namespace scenario::tool {

namespace {

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool is_file(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The path as the author reads it, with the same separators on every system.
std::string shown(const std::filesystem::path& path) {
  // The UTF-8 bytes are copied into std::string unchanged, so the text shown stays UTF-8 on every
  // system.
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::vector<LostFile> files_a_run_would_lose(const std::filesystem::path& folder,
                                             const ScenarioState& identity,
                                             const LeftTexts& written) {
  std::vector<LostFile> lost;
  // These two are listed with no comparison, because a run deletes its copy afterwards.
  for (const std::string& name : {route_text_name(identity), train_text_name(identity)}) {
    const std::filesystem::path file = path_in(folder, name);
    if (is_file(file)) {
      lost.push_back({file, "a run writes its own copy over it and then deletes it"});
    }
  }
  // Each name is paired with a pointer into `written`, which is the text the pack will put in that
  // file.
  const std::pair<std::string, const std::string*> left[] = {
      {notes_text_name(identity), &written.notes},
      {slowdowns_text_name(identity), &written.slowdowns},
      {sheet_text_name(identity), &written.sheet}};
  for (const auto& [name, bytes] : left) {
    const std::filesystem::path file = path_in(folder, name);
    // A missing file has nothing to lose.
    if (!is_file(file)) continue;
    const auto held = read_whole_file(file);
    if (!held) {
      lost.push_back({file, "a run writes over it, and it cannot be read to compare (" +
                                held.fault().reason + ")"});
    } else if (held.value() != *bytes) {
      lost.push_back({file, "a run writes over it with other text"});
    }
  }
  return lost;
}

std::string lost_files_refusal(const std::filesystem::path& folder,
                               const std::vector<LostFile>& lost) {
  // An empty folder path stands for the working folder in the message.
  const std::string where = folder.empty() ? "the working folder" : shown(folder);
  std::string text =
      "scenario: not packed: a run of the pack in " + where + " would lose files that are yours:\n";
  for (const LostFile& file : lost) text += "  " + shown(file.file) + ": " + file.how + "\n";
  text +=
      "scenario: keep your sources under other names or in another folder, or write the pack "
      "elsewhere with -o (--force packs it here all the same)\n";
  return text;
}

}  // namespace scenario::tool
