#include "author/compile_text.h"

#include "author/diagnostic_text.h"
#include "author/source_text.h"

namespace scenario::author {

std::string compile_text(const CompileInput& input, const CompileResult& result, bool color) {
  std::string text;
  if (!result.errors.empty()) {
    const std::optional<SourceText> route = SourceText::of(input.route.bytes, input.encoding);
    const std::optional<SourceText> train = SourceText::of(input.train.bytes, input.encoding);
    const ShownFiles files{input.route.path, input.train.path, route ? &*route : nullptr,
                           train ? &*train : nullptr};
    text += human_text(result.errors, files, color);
  }
  if (result.nothing_compiled || result.refused) {
    text += "scenario: nothing was compiled; no binary file was written\n";
  }
  if (!result.fault) text += "scenario: cannot go on: " + result.fault.fault().describe() + "\n";
  return text;
}

}  // namespace scenario::author
