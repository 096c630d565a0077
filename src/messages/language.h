#pragma once

namespace scenario::messages {

// The languages the program speaks. English is the source every message is written in; a
// message without an Italian translation is shown in English.
enum class Language { en, it };

}  // namespace scenario::messages
