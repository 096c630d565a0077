#pragma once

#include <cstdint>

namespace scenario {

// The resource that holds a Windows pack's payload block: type RCDATA (10), this number,
// language neutral. The packer writes it; the pack reads it back through the system's loader.
inline constexpr std::uint16_t kPayloadResourceType = 10;
inline constexpr std::uint16_t kPayloadResourceId = 1;

}  // namespace scenario
