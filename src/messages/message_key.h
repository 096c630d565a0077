#pragma once

#include <cstddef>

namespace scenario::messages {

// Every message the program translates, as catalog_en.inc declares it.
enum class MessageKey : std::size_t {
#define MESSAGE(id, key, english, comment) id,
#include "messages/catalog_en.inc"
#undef MESSAGE
};

inline constexpr std::size_t kMessageCount = 0
#define MESSAGE(id, key, english, comment) +1
#include "messages/catalog_en.inc"
#undef MESSAGE
    ;

}  // namespace scenario::messages
