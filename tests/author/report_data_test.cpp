/*
 * Tests report_scenario on route and train texts held in memory. With the shipped texts it
 * succeeds and returns a page whose HTML holds a drawing and places named after "train.txt", plus
 * map and profile drawings that each begin with "<svg". With bytes appended to the train text that
 * it cannot convert, it returns no page and exactly one recorded error, W19.
 */
#include "author/report_data.h"

#include <gtest/gtest.h>

#include <string>

#include "author/exit_status.h"
#include "support/test_support.h"

namespace scenario::author {
namespace {

// The shipped route and train texts, loaded under the names "route.txt" and "train.txt"; these are
// the names the page's places use.
CompileInput shipped() {
  CompileInput input;
  input.route = {"route.txt", testing::read_file(SCENARIO_SHIPPED "/route.txt")};
  input.train = {"train.txt", testing::read_file(SCENARIO_SHIPPED "/train.txt")};
  input.identity = {SCENARIO_SHIPPED_LINE, SCENARIO_SHIPPED_TRAIN};
  return input;
}

// The page is drawn from the texts in memory, with the records' places named by the file names
// the texts were given under.
TEST(ReportData, DrawsThePageOfTextsInMemory) {
  const ReportResult report = report_scenario(shipped());
  EXPECT_EQ(exit_status(report.compiled), kToolSuccess);
  ASSERT_TRUE(report.page.has_value());
  EXPECT_NE(report.page->html.find("<svg"), std::string::npos);
  EXPECT_NE(report.page->html.find("train.txt:"), std::string::npos);
  // rfind with position 0 can only match at the start, so this checks that the drawing begins with
  // "<svg".
  EXPECT_EQ(report.page->map_svg.rfind("<svg", 0), 0u);
  EXPECT_EQ(report.page->profile_svg.rfind("<svg", 0), 0u);
}

TEST(ReportData, DrawsNothingOfATextThatCannotBeConverted) {
  CompileInput input = shipped();
  input.train.bytes = *input.train.bytes + "\xC5\x90\n";
  const ReportResult report = report_scenario(input);
  EXPECT_FALSE(report.page.has_value());
  EXPECT_EQ(exit_status(report.compiled), kToolRecordedFailure);
  ASSERT_EQ(report.compiled.errors.size(), 1u);
  EXPECT_EQ(report.compiled.errors.front().code, "W19");
}

}  // namespace
}  // namespace scenario::author
