/*
 * Tests make_pack, which joins a stub executable and the scenario texts into a pack: for Linux the
 * stub's bytes come first, unchanged, then an encoded payload block, with a trailer at the end
 * giving the block's place and size. It refuses a stub of the wrong kind or one that is already a
 * pack, and a payload too large for the block's size field, checking the size before the stub or
 * the texts.
 */
#include "packer/make_pack.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "payload/pack_trailer.h"
#include "payload/payload_format.h"

namespace scenario::packer {
namespace {

// A stand-in for the Linux stub: the packer looks at its ELF magic and its end, nothing else.
std::string elf_stub() {
  // Sixty-four zero bytes with 0x7F and "ELF" at the start.
  std::string stub(64, '\0');
  stub[0] = '\x7F';
  stub.replace(1, 3, "ELF");
  return stub;
}

// Every text is set, and slowdowns is empty on purpose, so the round trip below checks each field,
// an empty one included.
PackInput linux_input(std::string_view stub) {
  PackInput input;
  input.target = PackTarget::linux;
  input.stub = stub;
  input.identity = {"Citt\xE0 Alta", "4127"};
  input.route = "[generale]\nlunghezza percorso, 5000\n[fine]\n";
  input.train = "[generale]\nnumero vetture, 4\n[fine]\n";
  input.notes = "nota \xE8\n";
  input.slowdowns = "";
  input.sheet = "foglio\n";
  return input;
}

TEST(MakePack, LinuxPackIsTheStubThenTheBlockTheTrailerNames) {
  const std::string stub = elf_stub();
  const PackInput input = linux_input(stub);
  const auto made = make_pack(input);
  ASSERT_TRUE(std::holds_alternative<std::string>(made)) << std::get<PackRefusal>(made).reason;
  const std::string& pack = std::get<std::string>(made);

  // The pack must hold more than the stub and the trailer, or there would be no block to read.
  ASSERT_GT(pack.size(), stub.size() + kTrailerSize);
  EXPECT_EQ(pack.substr(0, stub.size()), stub);
  // The trailer is the last kTrailerSize bytes; the whole pack size is passed with it so the span
  // it names can be placed in the pack.
  const auto span =
      read_pack_trailer(std::string_view(pack).substr(pack.size() - kTrailerSize), pack.size());
  ASSERT_TRUE(std::holds_alternative<BlockSpan>(span));
  const BlockSpan block = std::get<BlockSpan>(span);
  // The block starts right where the stub ends.
  EXPECT_EQ(block.offset, stub.size());

  const auto decoded = decode_payload(std::string_view(pack).substr(block.offset, block.size));
  ASSERT_TRUE(std::holds_alternative<ScenarioPayload>(decoded));
  const ScenarioPayload& carried = std::get<ScenarioPayload>(decoded);
  EXPECT_EQ(carried.line_name, input.identity.line_name);
  EXPECT_EQ(carried.train_number, input.identity.train_number);
  EXPECT_EQ(carried.route, input.route);
  EXPECT_EQ(carried.train, input.train);
  EXPECT_EQ(carried.notes, input.notes);
  EXPECT_EQ(carried.slowdowns, input.slowdowns);
  EXPECT_EQ(carried.sheet, input.sheet);
}

TEST(MakePack, RefusesAStubItCannotCarryTheScenarioIn) {
  const std::string stub = elf_stub();
  // A finished Linux pack still starts with the ELF magic, so its refusal must come from
  // recognising it as a pack.
  const std::string packed = std::get<std::string>(make_pack(linux_input(stub)));
  const struct {
    const char* what;
    PackTarget target;
    std::string stub;
    const char* said;
  } cases[] = {
      {"no stub at all", PackTarget::linux, "", "no ELF header"},
      {"a Windows stub for a Linux pack", PackTarget::linux, "MZ\x90", "no ELF header"},
      {"a Linux pack already", PackTarget::linux, packed, "a pack already"},
      {"a Linux stub for a Windows pack", PackTarget::windows, stub, "no MZ header"},
      {"no stub at all for a Windows pack", PackTarget::windows, "", "no MZ header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows reuse the Linux input and change only the stub and the target.
    PackInput input = linux_input(c.stub);
    input.target = c.target;
    const auto made = make_pack(input);
    ASSERT_TRUE(std::holds_alternative<PackRefusal>(made));
    const PackRefusal& refusal = std::get<PackRefusal>(made);
    EXPECT_EQ(refusal.kind, PackRefusal::Kind::not_a_stub);
    EXPECT_NE(refusal.reason.find(c.said), std::string::npos) << refusal.reason;
  }
}

// Address space that is reserved but never readable: texts viewed over it are as long as a
// scenario too large for a pack, and reading any byte of them ends the test.
class UnreadableBytes {
 public:
  // PROT_NONE with MAP_NORESERVE reserves the range without committing memory, so a view of over 1
  // GiB costs little, and any read of it faults.
  explicit UnreadableBytes(std::size_t size)
      : size_(size),
        at_(::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
  UnreadableBytes(const UnreadableBytes&) = delete;
  UnreadableBytes& operator=(const UnreadableBytes&) = delete;
  // Unmapped only when mmap succeeded.
  ~UnreadableBytes() {
    if (at_ != MAP_FAILED) ::munmap(at_, size_);
  }
  bool reserved() const { return at_ != MAP_FAILED; }
  // Only the size of this view may be used, never its bytes.
  std::string_view view() const { return {static_cast<const char*>(at_), size_}; }

 private:
  std::size_t size_;
  void* at_;
};

// The stub "not a stub" would itself be refused as not_a_stub, so getting payload_too_large shows
// the size is checked first: 4 × (2^30 + 1) = 2^32 + 4 bytes.
TEST(MakePack, RefusesAScenarioTooLargeForABlockBeforeLookingAtTheStubOrTheTexts) {
  if constexpr (sizeof(std::size_t) < 8) GTEST_SKIP() << "a 32-bit build cannot hold such texts";
  // Four texts of 1 GiB and one byte are more than the 4 GiB a block's 32-bit size can say.
  constexpr std::size_t kGiB = std::size_t{1} << 30;
  const UnreadableBytes huge(kGiB + 1);
  if (!huge.reserved()) GTEST_SKIP() << "no address space for the texts";
  // Both targets must reject the size before any target-specific check of the stub.
  for (const PackTarget target : {PackTarget::linux, PackTarget::windows}) {
    SCOPED_TRACE(target == PackTarget::linux ? "linux" : "windows");
    PackInput input = linux_input("not a stub");
    input.target = target;
    input.route = input.train = input.notes = input.sheet = huge.view();
    const auto made = make_pack(input);
    ASSERT_TRUE(std::holds_alternative<PackRefusal>(made));
    EXPECT_EQ(std::get<PackRefusal>(made).kind, PackRefusal::Kind::payload_too_large);
    EXPECT_EQ(std::get<PackRefusal>(made).reason, "the files are too large for a pack");
  }
}

}  // namespace
}  // namespace scenario::packer
