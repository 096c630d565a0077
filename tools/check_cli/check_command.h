#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "author_text/saved_characters.h"
#include "messages/language.h"

namespace scenario::tool {

enum class CheckFormat { human, gcc, json };
enum class ColorChoice { automatic, always, never };

// What `scenario check` is asked for. The identity only changes the names of the files the
// compile works on and the integrity codes, so a placeholder does when none is given.
struct CheckRequest {
  std::filesystem::path route;
  std::filesystem::path train;
  std::string line_name = "scenario";
  std::string train_number = "0";
  bool identity_given = false;  // false: the placeholder above stands in
  CheckFormat format = CheckFormat::human;
  ColorChoice color = ColorChoice::automatic;
  bool werror = false;
  std::vector<std::string> exclude;  // finding codes not to report, as "W06"
  author::EncodingChoice encoding = author::EncodingChoice::automatic;
  messages::Language language = messages::Language::en;  // of the lines told on `err`
};

// The author library's check of the two files, then the report: human or gcc text on `err`,
// colour as asked (automatic: only when `err` is a terminal and NO_COLOR is unset or empty), or
// one JSON object on `out`:
//   {"outcome": {"code": 16, "position": 11950, "fatal": null},
//    "diagnostics": [{"file": ..., "line": 19, "column": 12, "endLine": 19, "endColumn": 17,
//                     "level": "error", "code": "16", "message": ..., "notes": [...]}]}
// where a missing place is null and endColumn is the column just past the field. Columns are
// bytes of the file as the author saved it. Returns the status (author/exit_status.h): 0 or 1,
// and 74 when a file cannot be read.
int run_check(const CheckRequest& request, std::ostream& out, std::ostream& err);

}  // namespace scenario::tool
