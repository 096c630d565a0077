#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scenario::author {

// What `scenario explain WORD` prints for a record keyword ("stazione", "curvad4") or a section
// head ("[segnali]", "segnali"): its summary, the part of the file where it counts, its fields
// in order with their units, values, effect and empty reading, and an example line. Nothing for
// a word that names neither.
std::optional<std::string> format_explanation(std::string_view word);

// The keyword or section head nearest to a word that names nothing, one or two edits away:
// "stazone" gives "stazione", "[segnal]" gives "[segnali]".
std::optional<std::string> nearest_explained_word(std::string_view word);

}  // namespace scenario::author
