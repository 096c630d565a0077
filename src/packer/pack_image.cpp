/*
 * Joins a stub and a payload block into a pack executable. For Linux the block and a trailer are
 * appended after the unchanged ELF image. For Windows the PE layout is read first. A resource
 * section holding the payload and a version resource is then built for the RVA the layout leaves
 * free and written into a copy of the stub.
 */
#include "packer/pack_image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "packer/resource_section.h"
#include "packer/version_resource.h"
#include "payload/pack_trailer.h"
#include "payload/payload_resource.h"

namespace scenario::packer {

namespace {

constexpr std::string_view kElfMagic =
    "\x7F"
    "ELF";
constexpr std::uint16_t kVersionResourceType = 16;  // RT_VERSION
constexpr std::uint16_t kVersionResourceId = 1;
constexpr std::uint16_t kNeutralLanguage = 0;

}  // namespace

std::variant<std::string, ImageRefusal> linux_pack_image(std::string_view stub,
                                                         std::string_view payload) {
  if (!stub.starts_with(kElfMagic)) return ImageRefusal{"not a Linux executable (no ELF header)"};
  // Only the stub's last bytes are checked, so a finished pack given as the stub is refused.
  if (stub.ends_with(kTrailerMagic)) return ImageRefusal{"it is a pack already, not a stub"};
  std::string image;
  // The trailer is made from the stub's size and the payload's size, which are the offset and the
  // length of the block in the image.
  image.reserve(stub.size() + payload.size() + kTrailerSize);
  image.append(stub);
  image.append(payload);
  image.append(pack_trailer(stub.size(), payload.size()));
  return image;
}

std::variant<std::string, ImageRefusal> windows_pack_image(std::string_view stub,
                                                           std::string_view payload,
                                                           std::string_view pack_name) {
  const auto layout = read_pe_layout(stub);
  if (const auto* refused = std::get_if<ImageRefusal>(&layout)) return *refused;
  const PeLayout& pe = std::get<PeLayout>(layout);
  // The section is laid out for new_section_rva, the same address with_resource_section later
  // records in the new section header.
  const auto section = resource_section(
      {Resource{kPayloadResourceType, kPayloadResourceId, kNeutralLanguage, std::string(payload)},
       Resource{kVersionResourceType, kVersionResourceId, kVersionLanguage,
                version_resource(pack_name)}},
      pe.new_section_rva);
  // A section that could not be built is reported as the scenario not fitting.
  if (!section) return ImageRefusal{"the scenario does not fit a Windows image"};
  return with_resource_section(stub, pe, *section);
}

}  // namespace scenario::packer
