/*
 * Looks up, translates and fills in the program's messages. catalog_en.inc is expanded into
 * kSources in the same order as MessageKey, so a key's numeric value is its row. The Italian for
 * each row is resolved at compile time into kItalian, where an empty view means there is no
 * current translation. text and format fall back to English, and format replaces {name}
 * placeholders found by placeholder_length. placeholders and stale_entries support checks of the
 * catalogs.
 */
#include "messages/messages.h"

#include <algorithm>
#include <array>

#include "messages/catalog_it.h"

namespace scenario::messages {

namespace {

// One row of catalog_en.inc: its stable key, English source and translator's comment.
struct Source {
  std::string_view key;
  std::string_view english;
  std::string_view comment;
};

// Expanded in the same order as MessageKey in message_key.h, so static_cast<std::size_t>(key)
// indexes the row for that key.
constexpr Source kSources[] = {
#define MESSAGE(id, key, english, comment) {key, english, comment},
#include "messages/catalog_en.inc"
#undef MESSAGE
};

// The Italian of each source message, found once when the program is compiled: the catalog
// entry of its key, when it was translated from the English the source has now.
constexpr std::array<std::string_view, kMessageCount> kItalian = [] {
  std::array<std::string_view, kMessageCount> found{};
  for (std::size_t i = 0; i < kMessageCount; ++i) {
    found[i] = current_translation(kItalianCatalog, kSources[i].key, kSources[i].english);
  }
  return found;
}();

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of the placeholder "{name}" at the start of `rest`, or 0 when none starts there.
std::size_t placeholder_length(std::string_view rest) {
  // The shortest placeholder has three characters, as in "{a}", so "{}" and a lone "{" are copied
  // as text.
  if (rest.size() < 3 || rest[0] != '{') return 0;
  std::size_t end = 1;
  while (end < rest.size() && is_name_character(rest[end])) ++end;
  // Example: for "{name}!" the scan stops on '}' at 5, so the length is 6. For "{na me}" the blank
  // stops the name at 3, which is not '}', so the result is 0.
  return end > 1 && end < rest.size() && rest[end] == '}' ? end + 1 : 0;
}

}  // namespace

std::optional<std::string_view> translation(Language language, MessageKey key) {
  const auto index = static_cast<std::size_t>(key);
  if (language == Language::en) return kSources[index].english;
  // An empty entry in kItalian means no current translation, so the caller falls back to English.
  if (kItalian[index].empty()) return std::nullopt;
  return kItalian[index];
}

std::string_view text(Language language, MessageKey key) {
  return translation(language, key).value_or(english(key));
}

std::string format(std::string_view pattern, std::initializer_list<Argument> arguments) {
  std::string text;
  text.reserve(pattern.size());
  std::size_t at = 0;
  while (at < pattern.size()) {
    // Moves forward one character at a time, so a '{' that does not open a valid placeholder is
    // copied as a literal.
    const std::size_t length = placeholder_length(pattern.substr(at));
    if (length == 0) {
      text += pattern[at++];
      continue;
    }
    const std::string_view name = pattern.substr(at + 1, length - 2);
    // When two arguments share a name, the first one in the list wins.
    const auto argument = std::find_if(arguments.begin(), arguments.end(),
                                       [name](const Argument& a) { return a.name == name; });
    text += argument == arguments.end() ? pattern.substr(at, length) : argument->value;
    at += length;
  }
  return text;
}

std::string format(Language language, MessageKey key, std::initializer_list<Argument> arguments) {
  return format(text(language, key), arguments);
}

std::string_view key_name(MessageKey key) { return kSources[static_cast<std::size_t>(key)].key; }

std::string_view english(MessageKey key) { return kSources[static_cast<std::size_t>(key)].english; }

std::string_view translator_comment(MessageKey key) {
  return kSources[static_cast<std::size_t>(key)].comment;
}

std::vector<std::string> placeholders(std::string_view pattern) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (const std::size_t length = placeholder_length(pattern.substr(at)); length > 0) {
      names.emplace_back(pattern.substr(at + 1, length - 2));
      // Together with the loop's own ++at this moves past the closing brace. Example: "{{a}}"
      // yields a, because the first '{' is followed by another '{' and so opens nothing.
      at += length - 1;
    }
  }
  // Sorting and then unique removes repeats, so "{b}{a}{b}" gives a, b.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string_view> stale_entries(Language language) {
  std::vector<std::string_view> stale;
  // English has no catalog, so nothing in it can be stale.
  if (language == Language::en) return stale;
  for (const CatalogEntry& entry : kItalianCatalog) {
    if (entry.key.empty()) continue;  // the end of the table
    // An entry counts as current only when both its key and its English match a source row, so an
    // entry whose English has since changed is reported.
    const bool current = std::any_of(
        std::begin(kSources), std::end(kSources),
        [&](const Source& s) { return s.key == entry.key && s.english == entry.english; });
    if (!current) stale.push_back(entry.key);
  }
  return stale;
}

}  // namespace scenario::messages
