#pragma once

#include <string_view>

#include "format/format_catalog.h"

namespace scenario::format {

// What a word an author types names in the catalog: a record or a section, or neither.
struct Named {
  const Record* record = nullptr;
  const Section* section = nullptr;
};

// Finds what `word` names, letter case and blanks at either end ignored, trying in turn:
// a record's keyword ("stazione", "progressiva chilometrica uno"); a section head as written
// ("[segnali]"); a section head without its brackets ("segnali"), unless some record's keyword
// would also be read in it; and last a word that the compile would read as exactly one record
// ("curvad4", "ripetizione segnali 4 codici"). Nothing when the word names none of them, or
// more than one.
Named find_named(std::string_view word);

}  // namespace scenario::format
