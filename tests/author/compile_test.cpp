/*
 * Tests compile_scenario against the shipped scenario and against small hand-written texts. The
 * first test runs the pack's Form_Load through a FakePlatform into a temporary folder, then
 * compares the files written there with the outputs compile_scenario returns from the same texts
 * in memory. The second test ties each outcome to its exit status, output count and first error
 * code. The third requires a UTF-8 copy of the route to compile to the same bytes as its code page
 * 1252 form, and to be recorded as converted.
 */
#include "author/compile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/form_load.h"
#include "author/exit_status.h"
#include "model/code_page_1252.h"
#include "support/test_support.h"

namespace scenario {
namespace {

using testing::FakePlatform;
using testing::read_file;
using testing::TempFolder;

// Folder holding the shipped route.txt and train.txt that shipped_input reads.
const std::string kShipped = SCENARIO_SHIPPED;

// Uses the shipped texts and the shipped line and train identity, so the outputs can be compared
// byte for byte with what Form_Load writes for its embedded scenario.
author::CompileInput shipped_input() {
  author::CompileInput input;
  input.route = {"route.txt", read_file(kShipped + "/route.txt")};
  input.train = {"train.txt", read_file(kShipped + "/train.txt")};
  input.identity = {SCENARIO_SHIPPED_LINE, SCENARIO_SHIPPED_TRAIN};
  return input;
}

// The pack, run from its payload in a folder on disk, and the author library, given the same
// texts in memory, write the same three files byte for byte.
TEST(Compile, InMemoryGivesTheFilesThePackWritesOnDisk) {
  TempFolder folder;
  FakePlatform platform(folder.path());
  // The files compared below exist in the folder only after this load has returned 0.
  ASSERT_EQ(Form_Load(platform, embedded_scenario()), 0);

  const author::CompileResult result = author::compile_scenario(shipped_input());
  EXPECT_EQ(author::exit_status(result), author::kToolSuccess);
  // Three outputs come from the default profile; the next test shows that skipping the line
  // profile leaves two.
  ASSERT_EQ(result.outputs.size(), 3u);
  for (const author::CompiledFile& file : result.outputs) {
    SCOPED_TRACE(file.name);
    // Each output's name is also its file name in the folder, so a missing or differing file fails
    // here.
    EXPECT_EQ(file.bytes, read_file(folder / file.name));
  }
  EXPECT_TRUE(result.errors.empty());
}

TEST(Compile, TellsEachOutcomeWithItsStatusAndFiles) {
  const std::string route = "[generale]\nlunghezza percorso, 5000\n[curve]\n[fine]\n";
  const std::string train = "[generale]\n[fine]\n";
  // A nullopt text stands for a file that is absent, which is how the third case reaches its first
  // error.
  const struct Case {
    const char* what;
    std::optional<std::string> route;
    std::optional<std::string> train;
    ProfileSwitch profile;
    int status;
    std::size_t outputs;
    std::string first_error;  // the code of the first error, or empty for none
  } cases[] = {
      {"a clean scenario", route, train, ProfileSwitch::build, author::kToolSuccess, 3, ""},
      {"without the line profile", route, train, ProfileSwitch::skip, author::kToolSuccess, 2, ""},
      {"no route file", std::nullopt, train, ProfileSwitch::build, author::kToolRecordedFailure, 0,
       "101"},
      {"the error box",
       "[generale]\nlunghezza percorso, 5000\n[curve]\n"
       "cartello_indicatore, 0, (P.L.)\n[fine]\n",
       train, ProfileSwitch::build, author::kToolErrorBox, 0, "1250"},
      {"a text the pack's code page cannot hold", route + "\xC5\x90\n", train, ProfileSwitch::build,
       author::kToolRecordedFailure, 0, "W19"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    author::CompileInput input;
    input.route = {"route.txt", c.route};
    input.train = {"train.txt", c.train};
    // The identity is the same for every case, so only the texts and the profile decide the
    // outcome.
    input.identity = {"Prova", "3"};
    input.profile = c.profile;
    const author::CompileResult result = author::compile_scenario(input);
    EXPECT_EQ(author::exit_status(result), c.status);
    EXPECT_EQ(result.outputs.size(), c.outputs);
    if (c.first_error.empty()) {
      EXPECT_TRUE(result.errors.empty());
    } else {
      // ASSERT ends the case before front() could be read on an empty list.
      ASSERT_FALSE(result.errors.empty());
      EXPECT_EQ(result.errors.front().code, c.first_error);
    }
  }
}

// Text saved as UTF-8 compiles to the bytes of the same text saved in code page 1252, with a
// note saying it was converted.
TEST(Compile, TextSavedAsUtf8CompilesAsItsCodePageForm) {
  author::CompileInput code_page = shipped_input();
  code_page.identity = {"Citt\xE0", "1"};
  author::CompileInput utf8 = code_page;
  // The UTF-8 route is the shipped text converted from code page 1252, plus a trailing line in
  // UTF-8 bytes. The next statement adds the same line in code page bytes to the other input, so
  // the two inputs differ only in encoding.
  utf8.route.bytes = code_page_1252_to_utf8(*code_page.route.bytes) + "\n; Citt\xC3\xA0\n";
  // This must run after the UTF-8 copy was built from the unchanged bytes; in the other order that
  // copy would hold the trailing line twice.
  code_page.route.bytes = *code_page.route.bytes + "\n; Citt\xE0\n";

  const author::CompileResult from_code_page = author::compile_scenario(code_page);
  const author::CompileResult from_utf8 = author::compile_scenario(utf8);
  ASSERT_EQ(from_utf8.outputs.size(), from_code_page.outputs.size());
  for (std::size_t k = 0; k < from_utf8.outputs.size(); ++k) {
    EXPECT_EQ(from_utf8.outputs[k].bytes, from_code_page.outputs[k].bytes);
  }
  // Exactly one conversion is noted, for the route, because the train text is left as shipped. The
  // code page input needs none.
  ASSERT_EQ(from_utf8.converted.size(), 1u);
  EXPECT_EQ(from_utf8.converted.front().file, TextFile::route);
  EXPECT_TRUE(from_code_page.converted.empty());
}

}  // namespace
}  // namespace scenario
