#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scenario::author {

// The width `scenario explain` keeps its lines to.
inline constexpr std::size_t kExplainWidth = 78;

// `text` broken into lines of at most kExplainWidth characters at blanks, each line begun with
// `indent` and ended with a line end. A word longer than a line stands alone on its line.
std::string wrapped(std::string_view text, std::string_view indent);

}  // namespace scenario::author
