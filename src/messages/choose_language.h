#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "messages/language.h"

namespace scenario::messages {

// The value of an environment variable, or nothing when it is not set.
using Environment = std::function<std::optional<std::string_view>(std::string_view name)>;

// The language to speak, the first of these that says one:
//   - `option`, the --lang the user gave ("it" or "en");
//   - SCENARIO_LANG, when set and not empty;
//   - the locale: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides,
//     as the C library's own choice does (LANG=C says English even when LC_* are unset);
//   - `system`, the language of the user's desktop where the system has one (Windows).
// A value that starts with "it" means Italian ("it", "it_IT.UTF-8", "it_CH"); any other, English.
Language choose_language(std::optional<std::string_view> option, const Environment& environment,
                         Language system = Language::en);

// The language a value names: Italian when it starts with "it", English otherwise.
Language language_named(std::string_view value);

}  // namespace scenario::messages
