/*
 * Checks the JSON report that compile_json writes for a read fault. Each case puts a failure on a
 * CompileResult, parses the returned text with nlohmann::json, and compares the error_code, file,
 * line and message fields. The file field names the path given for whichever text file the failure
 * points at.
 */
#include "author/compile_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace scenario::author {
namespace {

TEST(CompileJson, NamesTheAuthorsFileInAFaultOfTheFile) {
  CompileInput input;
  input.route.path = "/authors/my route.txt";
  input.train.path = "/authors/my train.txt";
  const std::string meaning =
      "the text file could not be read: missing, cut short, or a value out of range";
  // The expected messages show how the boolean in a detail works: when it is true, the file's path
  // follows the detail text. When it is false, as in the third case, the path stays out of the
  // message, though the report's file field still names the route file.
  const struct {
    const char* what;
    TextFile source;
    std::int32_t line;
    FailureDetail detail;
    std::string message;
  } cases[] = {
      {"a train file that cannot be opened",
       TextFile::train,
       0,
       {"cannot open", true, ""},
       meaning + ": cannot open /authors/my train.txt"},
      {"a route file that cannot be deleted",
       TextFile::route,
       0,
       {"cannot delete", true, "Permission denied"},
       meaning + ": cannot delete /authors/my route.txt: Permission denied"},
      {"a field names no file",
       TextFile::route,
       3,
       {"\"12x\" is not a number", false, ""},
       meaning + ": \"12x\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CompileResult result;
    result.failure = {FailureCode::read_fault, 0, c.source, c.line, c.detail};
    const auto report = nlohmann::json::parse(compile_json(input, result, {}));
    EXPECT_EQ(report["error_code"], 25);
    EXPECT_EQ(report["file"],
              c.source == TextFile::route ? "/authors/my route.txt" : "/authors/my train.txt");
    // A line of 0 stands for no known line, and the report then holds null rather than 0.
    if (c.line > 0) {
      EXPECT_EQ(report["line"], c.line);
    } else {
      EXPECT_TRUE(report["line"].is_null());
    }
    EXPECT_EQ(report["message"], c.message);
  }
}

}  // namespace
}  // namespace scenario::author
