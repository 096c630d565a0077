/*
 * Builds a pack's bytes. It encodes the identity and the five texts into a payload block, then
 * passes the block to the Linux or Windows image builder. Either failure comes back as a
 * PackRefusal that says whose fault it is.
 */
#include "packer/make_pack.h"

#include <string>
#include <utility>
#include <variant>

#include "packer/pack_image.h"
#include "payload/payload_format.h"

namespace scenario::packer {

std::variant<std::string, PackRefusal> make_pack(const PackInput& input) {
  const PackIdentity& identity = input.identity;
  const auto payload = encode_payload({identity.line_name, identity.train_number, input.route,
                                       input.train, input.notes, input.slowdowns, input.sheet});
  // An empty result means the block could not be made; the stub has not been examined yet.
  if (!payload) {
    return PackRefusal{PackRefusal::Kind::payload_too_large, "the files are too large for a pack"};
  }
  // "<line>_<number>", the name the Windows version resource carries; the Linux image does not use
  // it.
  std::string pack_name = identity.line_name;
  pack_name += '_';
  pack_name += identity.train_number;
  auto image = input.target == PackTarget::windows
                   ? windows_pack_image(input.stub, *payload, pack_name)
                   : linux_pack_image(input.stub, *payload);
  if (auto* refused = std::get_if<ImageRefusal>(&image)) {
    return PackRefusal{PackRefusal::Kind::not_a_stub, std::move(refused->reason)};
  }
  return std::move(std::get<std::string>(image));
}

}  // namespace scenario::packer
