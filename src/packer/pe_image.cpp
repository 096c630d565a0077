/*
 * Reads a PE stub's headers to find where one more section can go, then writes a resource section
 * there. read_pe_layout checks the DOS and PE headers, the alignments and the section table, and
 * refuses stubs that already carry resources or a signature. It records the free header slot, the
 * next section-aligned RVA and the next file-aligned raw offset in a PeLayout.
 * with_resource_section uses that layout to append the section, fill the slot and update the
 * section count, sizes, resource directory and checksum. All fields are little-endian.
 */
#include "packer/pe_image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace scenario::packer {

namespace {

// Offset of e_lfanew, the DOS header's pointer to the PE signature.
constexpr std::size_t kDosLfanew = 0x3C;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
constexpr std::size_t kResourceDirectory = 2;
constexpr std::size_t kCertificateDirectory = 4;
constexpr std::uint32_t kMostSections = 96;          // the loader's own limit
constexpr std::uint32_t kReadOnlyData = 0x40000040;  // initialised data, readable

// Offsets inside the optional header, the same for both of its forms up to the data directory.
constexpr std::size_t kSizeOfInitializedData = 8;
constexpr std::size_t kSectionAlignment = 32;
constexpr std::size_t kFileAlignment = 36;
constexpr std::size_t kSizeOfImage = 56;
constexpr std::size_t kSizeOfHeaders = 60;
constexpr std::size_t kCheckSum = 64;

// Offsets inside a section header.
constexpr std::size_t kVirtualSize = 8;
constexpr std::size_t kVirtualAddress = 12;
constexpr std::size_t kSizeOfRawData = 16;
constexpr std::size_t kPointerToRawData = 20;
constexpr std::size_t kCharacteristics = 36;

// Little-endian read of one to four bytes, or nothing when the field would run past the image. The
// first test keeps image.size() - at from wrapping when `at` is past the end.
std::optional<std::uint32_t> read_u(std::string_view image, std::uint64_t at, int width) {
  if (at > image.size() || image.size() - at < static_cast<std::uint64_t>(width)) {
    return std::nullopt;
  }
  std::uint32_t v = 0;
  // Example: bytes 4C 01 with width 2 give 0x014C.
  for (int i = width - 1; i >= 0; --i) {
    v = (v << 8) | static_cast<std::uint8_t>(image[static_cast<std::size_t>(at) + i]);
  }
  return v;
}

// The caller must make sure all `width` bytes exist; nothing is checked here.
void write_u(std::string& image, std::size_t at, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) image[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool power_of_two(std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Example: align_up(0x1234, 0x1000) is 0x2000; an already aligned value is unchanged.
std::uint64_t align_up(std::uint64_t v, std::uint32_t alignment) {
  return (v + alignment - 1) / alignment * alignment;
}

std::size_t data_directory(const PeLayout& layout, std::size_t index) {
  // The data directory starts 96 bytes into a PE32 optional header and 112 bytes into a PE32+ one;
  // each entry is 8 bytes, an RVA and then a size.
  return layout.optional_header + (layout.pe32_plus ? 112 : 96) + 8 * index;
}

ImageRefusal refusal(std::string reason) { return ImageRefusal{std::move(reason)}; }

}  // namespace

std::variant<PeLayout, ImageRefusal> read_pe_layout(std::string_view image) {
  // At least 0x40 bytes means the DOS header is complete, so the unchecked read of e_lfanew below
  // cannot fail.
  if (image.size() < 0x40 || image.substr(0, 2) != "MZ") {
    return refusal("not a Windows executable (no MZ header)");
  }
  const std::uint32_t pe = *read_u(image, kDosLfanew, 4);
  const auto signature = read_u(image, pe, 4);
  if (!signature || *signature != 0x00004550) {
    return refusal("not a Windows executable (no PE header)");
  }
  // The file header follows the 4-byte signature: +2 holds the section count and +16 the optional
  // header's size.
  const std::uint64_t file_header = std::uint64_t{pe} + 4;
  const auto sections = read_u(image, file_header + 2, 2);
  const auto optional_size = read_u(image, file_header + 16, 2);
  if (!sections || !optional_size) return refusal("its PE header is cut short");

  PeLayout layout;
  layout.optional_header = static_cast<std::size_t>(file_header + kFileHeaderSize);
  const auto magic = read_u(image, layout.optional_header, 2);
  if (!magic || (*magic != kPe32 && *magic != kPe32Plus)) {
    return refusal("its optional header is of an unknown kind");
  }
  layout.pe32_plus = *magic == kPe32Plus;
  // The directory count sits just before the data directory.
  const std::size_t directories_at = layout.pe32_plus ? 108 : 92;
  const auto directories = read_u(image, layout.optional_header + directories_at, 4);
  // Requires at least five directories, so that the certificate entry (index 4) exists. The
  // declared optional header must hold every entry and lie inside the file. Together these keep
  // the unchecked reads of the alignment, header-size and directory fields in bounds.
  if (!directories || *directories <= kCertificateDirectory ||
      *optional_size < directories_at + 4 + 8 * std::uint64_t{*directories} ||
      image.size() - layout.optional_header < *optional_size) {
    return refusal("its optional header is cut short");
  }
  const std::uint32_t section_alignment =
      *read_u(image, layout.optional_header + kSectionAlignment, 4);
  const std::uint32_t file_alignment = *read_u(image, layout.optional_header + kFileAlignment, 4);
  const std::uint32_t headers_size = *read_u(image, layout.optional_header + kSizeOfHeaders, 4);
  // Both alignments must be powers of two, and the file alignment can be no larger than the
  // section alignment.
  if (!power_of_two(section_alignment) || !power_of_two(file_alignment) ||
      file_alignment > section_alignment) {
    return refusal("its section alignments are not valid");
  }
  layout.section_alignment = section_alignment;
  layout.file_alignment = file_alignment;
  // Only the directory's RVA is tested; any nonzero value counts as resources being present.
  if (*read_u(image, data_directory(layout, kResourceDirectory), 4) != 0) {
    return refusal("it already carries resources; a stub is built without them");
  }
  if (*read_u(image, data_directory(layout, kCertificateDirectory), 4) != 0) {
    return refusal("it is signed, and adding the scenario would break the signature");
  }

  const std::uint64_t table = layout.optional_header + std::uint64_t{*optional_size};
  if (*sections + 1 > kMostSections) return refusal("it has no room for another section");
  // The section table follows the optional header; table_end includes one extra slot for the new
  // header.
  const std::uint64_t table_end = table + kSectionHeaderSize * (std::uint64_t{*sections} + 1);
  // Starts at SizeOfHeaders and drops to the lowest raw data offset, the first byte the new header
  // slot must not reach.
  std::uint64_t first_raw = headers_size;
  std::uint64_t image_end = 0;
  std::uint64_t file_end = image.size();
  for (std::uint32_t k = 0; k < *sections; ++k) {
    const std::uint64_t header = table + kSectionHeaderSize * k;
    const auto virtual_size = read_u(image, header + kVirtualSize, 4);
    const auto address = read_u(image, header + kVirtualAddress, 4);
    const auto raw_size = read_u(image, header + kSizeOfRawData, 4);
    const auto raw_at = read_u(image, header + kPointerToRawData, 4);
    if (!virtual_size || !address || !raw_size || !raw_at) {
      return refusal("its section table is cut short");
    }
    // A section with no raw data takes no file space, so it is left out of the raw bounds but
    // still counts toward the image end.
    if (*raw_size != 0) {
      if (std::uint64_t{*raw_at} + *raw_size > image.size()) {
        return refusal("a section lies beyond the end of the file");
      }
      first_raw = std::min<std::uint64_t>(first_raw, *raw_at);
      file_end = std::max<std::uint64_t>(file_end, std::uint64_t{*raw_at} + *raw_size);
    }
    // Example: a section at 0x3000 with virtual size 0x180 and raw size 0x200 reaches 0x3200.
    image_end = std::max<std::uint64_t>(
        image_end, std::uint64_t{*address} + std::max(*virtual_size, *raw_size));
  }
  // The new header must end before the first section's data and inside the file.
  if (table_end > first_raw || table_end > image.size()) {
    return refusal("it has no room for another section header");
  }
  // The slot must be all zero bytes, so writing it overwrites nothing in use.
  if (image.substr(static_cast<std::size_t>(table_end - kSectionHeaderSize), kSectionHeaderSize)
          .find_first_not_of('\0') != std::string_view::npos) {
    return refusal("the place for another section header is taken");
  }
  // Example: an image end of 0x3200 with section alignment 0x1000 gives the new RVA 0x4000.
  const std::uint64_t rva = align_up(image_end, section_alignment);
  if (rva > std::numeric_limits<std::uint32_t>::max()) return refusal("its image is too large");
  layout.new_section_header = static_cast<std::size_t>(table_end - kSectionHeaderSize);
  layout.new_section_rva = static_cast<std::uint32_t>(rva);
  // The new raw data goes after the file's last byte, rounded up to the file alignment.
  layout.new_section_raw = align_up(file_end, file_alignment);
  return layout;
}

std::variant<std::string, ImageRefusal> with_resource_section(std::string_view image,
                                                              const PeLayout& layout,
                                                              std::string_view section) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
  // The raw size is padded to the file alignment, while the virtual size written below is the
  // unpadded size. Example: a 0x1234-byte section with file alignment 0x200 takes 0x1400 bytes.
  const std::uint64_t raw_size = align_up(section.size(), layout.file_alignment);
  const std::uint64_t image_size =
      align_up(std::uint64_t{layout.new_section_rva} + section.size(), layout.section_alignment);
  const std::uint64_t initialized =
      *read_u(image, layout.optional_header + kSizeOfInitializedData, 4) + raw_size;
  // Every value written into a 32-bit field is checked first, and an empty section is refused.
  if (section.empty() || raw_size > kLargest || image_size > kLargest ||
      layout.new_section_raw > kLargest || initialized > kLargest) {
    return refusal("the scenario does not fit a Windows image");
  }

  // A copy of the stub, zero-padded to new_section_raw, then the section, then zeros up to the
  // aligned raw size.
  std::string out(image);
  out.resize(static_cast<std::size_t>(layout.new_section_raw), '\0');
  out.append(section);
  out.resize(static_cast<std::size_t>(layout.new_section_raw + raw_size), '\0');

  const std::size_t header = layout.new_section_header;
  // The name field is eight bytes, zero-padded.
  out.replace(header, 8, std::string_view(".rsrc\0\0\0", 8));
  write_u(out, header + kVirtualSize, static_cast<std::uint32_t>(section.size()), 4);
  write_u(out, header + kVirtualAddress, layout.new_section_rva, 4);
  write_u(out, header + kSizeOfRawData, static_cast<std::uint32_t>(raw_size), 4);
  write_u(out, header + kPointerToRawData, static_cast<std::uint32_t>(layout.new_section_raw), 4);
  write_u(out, header + kCharacteristics, kReadOnlyData, 4);

  const std::size_t file_header = layout.optional_header - kFileHeaderSize;
  // Raises NumberOfSections in the file header by one for the new section.
  write_u(out, file_header + 2, *read_u(out, file_header + 2, 2) + 1, 2);
  write_u(out, layout.optional_header + kSizeOfInitializedData,
          static_cast<std::uint32_t>(initialized), 4);
  write_u(out, layout.optional_header + kSizeOfImage, static_cast<std::uint32_t>(image_size), 4);
  // Points the resource directory at the new section, with its unpadded size.
  write_u(out, data_directory(layout, kResourceDirectory), layout.new_section_rva, 4);
  write_u(out, data_directory(layout, kResourceDirectory) + 4,
          static_cast<std::uint32_t>(section.size()), 4);

  // Only drivers and boot-time DLLs must carry a checksum; keep a stub's "none" as it is.
  const std::size_t checksum = layout.optional_header + kCheckSum;
  if (*read_u(out, checksum, 4) != 0) {
    // Computed on `out` after every other field is written, so the sum covers the final bytes.
    write_u(out, checksum, pe_checksum(out, checksum), 4);
  }
  return out;
}

// Sums the image as 16-bit little-endian words with end-around carry, reading the checksum field
// as zero and pairing an odd last byte with zero, then adds the file length.
std::uint32_t pe_checksum(std::string_view image, std::size_t checksum_offset) {
  // The field itself counts as zero.
  const auto byte = [&](std::size_t at) -> std::uint32_t {
    if (at >= image.size() || (at >= checksum_offset && at - checksum_offset < 4)) return 0;
    return static_cast<std::uint8_t>(image[at]);
  };
  std::uint64_t sum = 0;
  for (std::size_t at = 0; at < image.size(); at += 2) {
    sum += byte(at) | (byte(at + 1) << 8);
    // Folding after each addition keeps the sum within 17 bits.
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  // Takes any carry left by the last fold inside the loop.
  sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint32_t>(sum + image.size());
}

}  // namespace scenario::packer
