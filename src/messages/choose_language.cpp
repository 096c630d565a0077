/*
 * Picks the program's language: the --lang option first, then the environment variables in order,
 * then the system's language. Any value that starts with "it" selects Italian.
 */
#include "messages/choose_language.h"

namespace scenario::messages {

Language language_named(std::string_view value) {
  return value.starts_with("it") ? Language::it : Language::en;
}

Language choose_language(std::optional<std::string_view> option, const Environment& environment,
                         Language system) {
  if (option) return language_named(*option);
  for (const std::string_view name : {"SCENARIO_LANG", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string_view> value = environment(name);
    // An empty value is skipped, so "LANG=" with nothing after it falls through to the next name.
    if (value && !value->empty()) return language_named(*value);
  }
  return system;
}

}  // namespace scenario::messages
