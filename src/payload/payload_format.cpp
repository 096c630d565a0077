/*
 * Turns a ScenarioPayload into the block laid out in payload_format.h, and back. encode_payload
 * works out the size first, then writes the magic, the version, the size, the seven lengths, the
 * texts and a CRC-32 over all of that. decode_payload checks the magic, the length, the version,
 * the declared size, the summed lengths and the checksum, in that order, before it slices out the
 * texts. texts_of fixes the one order that both directions use.
 */
#include "payload/payload_format.h"

#include <array>
#include <limits>

#include "payload/checksum.h"

namespace scenario {

namespace {

// The texts in the order the block holds them.
std::array<std::string_view, kPayloadTextCount> texts_of(const ScenarioPayload& payload) {
  return {payload.line_name, payload.train_number, payload.route, payload.train,
          payload.notes,     payload.slowdowns,    payload.sheet};
}

void put_u32(std::string& bytes, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<char>(static_cast<std::uint8_t>(v >> (8 * i))));
}

// The 32-bit number at `offset`; the caller has checked that four bytes are there.
std::uint32_t get_u32(std::string_view bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) {
    v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(i)]);
  }
  return v;
}

}  // namespace

std::optional<std::string> encode_payload(const ScenarioPayload& payload) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t size = kPayloadHeaderSize + kPayloadChecksumSize;
  // Summed in 64 bits, so oversized texts are refused here instead of wrapping in the 32-bit size
  // field.
  for (std::string_view text : texts_of(payload)) size += text.size();
  if (size > kLargest) return std::nullopt;

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  bytes.append(kPayloadMagic);
  put_u32(bytes, kPayloadVersion);
  put_u32(bytes, static_cast<std::uint32_t>(size));
  for (std::string_view text : texts_of(payload)) {
    put_u32(bytes, static_cast<std::uint32_t>(text.size()));
  }
  for (std::string_view text : texts_of(payload)) bytes.append(text);
  // The CRC covers everything written so far but not itself, which is the range decode_payload
  // recomputes.
  put_u32(bytes, crc32(bytes));
  return bytes;
}

std::variant<ScenarioPayload, PayloadDamage> decode_payload(std::string_view bytes) {
  // A block shorter than the magic is cut short only if what there is begins the magic.
  if (!kPayloadMagic.starts_with(bytes.substr(0, kPayloadMagic.size()))) {
    return PayloadDamage::not_a_payload;
  }
  // Ensures that the version, the size and all seven lengths at bytes 8 to 43, and the checksum,
  // can be read before any get_u32.
  if (bytes.size() < kPayloadHeaderSize + kPayloadChecksumSize) return PayloadDamage::cut_short;
  if (get_u32(bytes, 8) != kPayloadVersion) return PayloadDamage::other_version;
  const std::uint32_t size = get_u32(bytes, 12);
  if (bytes.size() < size) return PayloadDamage::cut_short;
  // Bytes beyond the declared size are not ignored but counted as inconsistent sizes.
  if (bytes.size() > size) return PayloadDamage::wrong_sizes;

  // Sums in 64 bits: seven 32-bit lengths cannot wrap there.
  std::array<std::uint32_t, kPayloadTextCount> lengths{};
  std::uint64_t expected = kPayloadHeaderSize + kPayloadChecksumSize;
  for (std::size_t k = 0; k < kPayloadTextCount; ++k) {
    lengths[k] = get_u32(bytes, 16 + 4 * k);
    expected += lengths[k];
  }
  // Example: lengths that sum to 100 require a size of 148; this match is what keeps every substr
  // below inside bytes.
  if (expected != size) return PayloadDamage::wrong_sizes;

  const std::size_t checked = bytes.size() - kPayloadChecksumSize;
  if (crc32(bytes.substr(0, checked)) != get_u32(bytes, checked)) {
    return PayloadDamage::checksum_wrong;
  }

  std::array<std::string_view, kPayloadTextCount> texts;
  std::size_t at = kPayloadHeaderSize;
  for (std::size_t k = 0; k < kPayloadTextCount; ++k) {
    texts[k] = bytes.substr(at, lengths[k]);
    at += lengths[k];
  }
  return ScenarioPayload{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]};
}

}  // namespace scenario
