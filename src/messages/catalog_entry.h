#pragma once

#include <span>
#include <string_view>

namespace scenario::messages {

// One entry of a translated catalog as the build converts it from its .po file: the key
// (msgctxt), the English it was translated from (msgid), the translation (msgstr) and whether
// the translator marked it fuzzy (to be reviewed, so not used).
struct CatalogEntry {
  std::string_view key;
  std::string_view english;
  std::string_view translated;
  bool fuzzy = false;
};

// The translation `catalog` holds for the message `key`, whose English source is `english`:
// empty when the catalog has none, an empty one, only a fuzzy one, or one made from another
// English text (the source changed since; the translator has to look at it again).
constexpr std::string_view current_translation(std::span<const CatalogEntry> catalog,
                                               std::string_view key, std::string_view english) {
  for (const CatalogEntry& entry : catalog) {
    if (entry.key == key && entry.english == english && !entry.fuzzy) return entry.translated;
  }
  return {};
}

}  // namespace scenario::messages
