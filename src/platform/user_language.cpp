/*
 * Picks the user's language by handing the option, a lookup into this process's environment and
 * system_language() to messages::choose_language.
 */
#include "platform/user_language.h"

#include <cstdlib>
#include <string>

#include "messages/choose_language.h"

namespace scenario {

messages::Language user_language(std::optional<std::string_view> option) {
  const auto environment = [](std::string_view name) -> std::optional<std::string_view> {
    // getenv needs a NUL-terminated name, so the view is copied into a std::string first.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string_view(value);
  };
  return messages::choose_language(option, environment, system_language());
}

}  // namespace scenario
