#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/language.h"
#include "messages/message_key.h"

namespace scenario::messages {

// One value for a named placeholder: {name} in a message becomes `value`.
struct Argument {
  std::string_view name;
  std::string_view value;
};

// The message in `language`: the translation the catalog holds for it, else the English source.
std::string_view text(Language language, MessageKey key);

// `pattern` with each {name} replaced by the value of the argument of that name. A placeholder
// with no argument stays as it is written, braces and all, so a missing value shows in the text
// rather than ending the program; text outside braces is copied as it is.
std::string format(std::string_view pattern, std::initializer_list<Argument> arguments);

// text(language, key), its placeholders filled in.
std::string format(Language language, MessageKey key, std::initializer_list<Argument> arguments);

// The stable key of a message ("pack.folder_busy"), its English source and the translator's
// comment, as catalog_en.inc declares them.
std::string_view key_name(MessageKey key);
std::string_view english(MessageKey key);
std::string_view translator_comment(MessageKey key);

// The translation of `key` in `language`, or nothing when the catalog has none that is current:
// no entry, an empty or fuzzy one, or one made for a different English text. English is its own.
std::optional<std::string_view> translation(Language language, MessageKey key);

// The names of the placeholders in `pattern`, sorted, each once.
std::vector<std::string> placeholders(std::string_view pattern);

// The keys of catalog entries for `language` that no source message takes: unknown keys, or
// entries translated from an English text the source no longer has.
std::vector<std::string_view> stale_entries(Language language);

}  // namespace scenario::messages
