#pragma once

#include <cstdint>

namespace scenario {

// Whether a run builds the line profile: the compile's switch `j`, kept in the state as
// `profile_flag` (0 or 1). The pack always builds it; an author may leave it out.
enum class ProfileSwitch : std::int32_t {
  skip = 0,
  build = 1,
};

}  // namespace scenario
