#include "author_files.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "support/test_support.h"

namespace scenario::tool {
namespace {

using scenario::testing::read_file;
using scenario::testing::TempFolder;
using scenario::testing::write_file;

TEST(ReadScenarioText, TakesUpTo64MiBAndRefusesMoreUnread) {
  struct Case {
    std::uintmax_t size;
    bool refused;
  };
  // Files of these sizes are made sparse, so that none costs the disk anything.
  for (const Case c : {Case{0, false}, Case{kLargestScenarioText, false},
                       Case{kLargestScenarioText + 1, true}, Case{std::uintmax_t{1} << 40, true}}) {
    SCOPED_TRACE(c.size);
    TempFolder folder;
    write_file(folder / "route.txt", "");
    std::filesystem::resize_file(folder / "route.txt", c.size);
    const auto read = read_scenario_text(folder / "route.txt");
    if (c.refused) {
      ASSERT_FALSE(read.ok());
      EXPECT_EQ(read.fault().describe(),
                path_text(folder / "route.txt") + ": is " + std::to_string(c.size) +
                    " bytes long, larger than a scenario text file may be (64 MiB)");
    } else {
      ASSERT_TRUE(read.ok());
      EXPECT_EQ(read.value().size(), c.size);
    }
  }
}

TEST(ReadWholeFile, ReadsEveryByteAndNamesAFolder) {
  TempFolder folder;
  const std::string bytes("a\0b\r\n\xff", 6);
  write_file(folder / "file", bytes);
  EXPECT_EQ(read_whole_file(folder / "file").value(), bytes);
  EXPECT_FALSE(read_whole_file(folder.path()).ok());
  EXPECT_FALSE(read_whole_file(folder / "missing").ok());
}

// A file that is not there is the compile's to meet missing; one that is there and cannot be
// read is a fault of this machine.
TEST(ReadAuthorFile, TellsAMissingFileFromOneThatCannotBeRead) {
  TempFolder folder;
  write_file(folder / "route.txt", "[generale]\r\n");
  std::filesystem::create_directory(folder / "a folder");
  const auto present = read_author_file(folder / "route.txt");
  ASSERT_TRUE(present.ok());
  EXPECT_EQ(present.value().path, path_text(folder / "route.txt"));
  EXPECT_EQ(present.value().bytes, std::optional<std::string>("[generale]\r\n"));
  const auto missing = read_author_file(folder / "missing.txt");
  ASSERT_TRUE(missing.ok());
  EXPECT_FALSE(missing.value().bytes.has_value());
  EXPECT_FALSE(read_author_file(folder / "a folder").ok());
}

}  // namespace
}  // namespace scenario::tool
