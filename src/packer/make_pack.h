#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "packer/pack_names.h"

namespace scenario::packer {

// The system a pack is made for.
enum class PackTarget { windows, linux };

// Everything a pack is made of, all in memory: the stub for the target as read, the pack's
// identity and the author's five texts, each as code page 1252 bytes (a text left out is empty).
struct PackInput {
  PackTarget target = PackTarget::windows;
  std::string_view stub;
  PackIdentity identity;
  std::string_view route;
  std::string_view train;
  std::string_view notes;
  std::string_view slowdowns;
  std::string_view sheet;
};

// Why no pack was made, and whose fault that is: the scenario's, which would not fit the 32-bit
// sizes of a payload block, or the stub's, which is not one a pack can be made from (the reason
// then says why, as pack_image.h does).
struct PackRefusal {
  enum class Kind { payload_too_large, not_a_stub };
  Kind kind = Kind::not_a_stub;
  std::string reason;  // in words for the person packing
};

// The bytes of the pack: the payload block of the identity and the five texts
// (payload/payload_format.h) carried by the stub as its target carries it (pack_image.h). The
// block is made first, so a scenario too large for it is refused whatever the stub.
std::variant<std::string, PackRefusal> make_pack(const PackInput& input);

}  // namespace scenario::packer
