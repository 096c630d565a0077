/*
 * Builds the standard-error text of a compile from its result: the diagnostics first, drawn by
 * human_text and quoting the author's two files as the compile read them, then a line in
 * `language` when nothing was compiled or a file was refused, then one when the compile's own
 * folder faulted.
 */
#include "author/compile_text.h"

#include "author/diagnostic_text.h"
#include "author/source_text.h"
#include "messages/messages.h"

namespace scenario::author {

std::string compile_text(const CompileInput& input, const CompileResult& result, bool color,
                         messages::Language language) {
  std::string text;
  if (!result.errors.empty()) {
    // When SourceText::of gives nothing, that file's lines are not quoted and its columns are
    // shown as the compile read them.
    const std::optional<SourceText> route = SourceText::of(input.route.bytes, input.encoding);
    const std::optional<SourceText> train = SourceText::of(input.train.bytes, input.encoding);
    const ShownFiles files{input.route.path, input.train.path, route ? &*route : nullptr,
                           train ? &*train : nullptr};
    text += human_text(result.errors, files, color);
  }
  if (result.nothing_compiled || result.refused) {
    text +=
        std::string(messages::text(language, messages::MessageKey::tool_nothing_compiled)) + "\n";
  }
  // A FileResult tests false when it holds a fault, which is then described.
  if (!result.fault) {
    text += messages::format(language, messages::MessageKey::tool_cannot_go_on,
                             {{"reason", result.fault.fault().describe()}}) +
            "\n";
  }
  return text;
}

}  // namespace scenario::author
