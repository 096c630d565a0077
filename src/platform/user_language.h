#pragma once

#include <optional>
#include <string_view>

#include "messages/language.h"

namespace scenario {

// The language of the user's desktop where the system has one: on Windows the user's interface
// language (Italian when its primary language is Italian); English elsewhere.
messages::Language system_language();

// The language the user reads: `option` (a --lang), else SCENARIO_LANG, else the locale
// variables of this process, else system_language() (messages::choose_language).
messages::Language user_language(std::optional<std::string_view> option = std::nullopt);

}  // namespace scenario
