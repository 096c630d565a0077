#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scenario::author {

// What `scenario explain WORD` prints. For a failure code ("16") or a finding code ("W06",
// "w6"): the code and its title, what it means, a small example that gives it and how to mend
// it. Otherwise for a record keyword or a section head, what format_explanation() tells of it.
// Nothing for a word that is none of these.
std::optional<std::string> explain_text(std::string_view word);

}  // namespace scenario::author
