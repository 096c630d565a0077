/*
 * Tests format, which fills {name} placeholders from a list of names and values, its overload that
 * first looks up a message's text in a language, and placeholders, which lists the names a pattern
 * uses.
 */
#include <gtest/gtest.h>

#include <string>

#include "messages/messages.h"

namespace scenario::messages {
namespace {

// Traced: "{{file}}" fills the inner placeholder and keeps the outer braces, giving "{a.txt}";
// "{value}" is filled once, and the "{file}" inside its value is not scanned again; unknown names,
// empty braces, names with a blank and an unclosed brace stay as written.
TEST(Format, FillsNamedPlaceholdersAndLeavesTheRestAsWritten) {
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"cannot read {file}: {reason}", "cannot read a.txt: no such file"},
      {"{reason} ({file}), {file}", "no such file (a.txt), a.txt"},
      {"no placeholder", "no placeholder"},
      {"", ""},
      {"{missing} stays", "{missing} stays"},
      {"{0} is numbered", "zero is numbered"},
      {"not {a name} nor {} nor {file", "not {a name} nor {} nor {file"},
      {"{{file}}", "{a.txt}"},
      {"ends with {", "ends with {"},
      {"{value}", "{file} is not filled again"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format(c.pattern, {{"file", "a.txt"},
                                 {"reason", "no such file"},
                                 {"0", "zero"},
                                 {"value", "{file} is not filled again"}}),
              c.expected)
        << c.pattern;
  }
}

TEST(Format, TakesTheTextOfTheLanguage) {
  EXPECT_EQ(format(Language::en, MessageKey::pack_recorded_failure,
                   {{"number", "16"}, {"position", "11950"}}),
            "error 16 at 11950 m");
  EXPECT_EQ(format(Language::it, MessageKey::pack_recorded_failure,
                   {{"number", "16"}, {"position", "11950"}}),
            "errore 16 alla progressiva 11950 m");
}

// Each name is listed once and sorted, so "{b}" twice and "{a}" give a then b; "{}", "{c d}" and
// the unclosed "{e" are not names.
TEST(Placeholders, AreTheNamesInBracesSortedOnce) {
  EXPECT_EQ(placeholders("{b} {a} {b} {} {c d} {e"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(placeholders("none"), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenario::messages
