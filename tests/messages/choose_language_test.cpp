/*
 * Tests that choose_language takes a language from the option first, then SCENARIO_LANG, then
 * LC_ALL, LC_MESSAGES and LANG in that order, and only then the system's language, and that
 * language_named reads a value as Italian or English. The environment is handed in as a lookup
 * function, so each case brings its own variables without touching the process environment.
 */
#include "messages/choose_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario::messages {
namespace {

TEST(ChooseLanguage, TakesTheOptionThenTheEnvironmentThenTheSystem) {
  // Each row gives the option, the variables that are set and the system language, with the
  // language expected; the LANG=C and fr_FR rows show that a set locale variable naming no Italian
  // gives English instead of falling through to the system.
  const struct {
    const char* what;
    std::optional<std::string_view> option;
    std::map<std::string, std::string> environment;
    Language system;
    Language chosen;
  } cases[] = {
      {"nothing said", {}, {}, Language::en, Language::en},
      {"only the system", {}, {}, Language::it, Language::it},
      {"the option over all",
       "en",
       {{"SCENARIO_LANG", "it"}, {"LANG", "it_IT"}},
       Language::it,
       Language::en},
      {"the option alone", "it", {}, Language::en, Language::it},
      {"SCENARIO_LANG over the locale",
       {},
       {{"SCENARIO_LANG", "en"}, {"LC_ALL", "it_IT.UTF-8"}},
       Language::it,
       Language::en},
      {"SCENARIO_LANG alone", {}, {{"SCENARIO_LANG", "it"}}, Language::en, Language::it},
      {"an empty SCENARIO_LANG says nothing",
       {},
       {{"SCENARIO_LANG", ""}, {"LANG", "it_IT"}},
       Language::en,
       Language::it},
      {"LC_ALL over LC_MESSAGES and LANG",
       {},
       {{"LC_ALL", "it_CH.UTF-8"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "en_US"}},
       Language::en,
       Language::it},
      {"LC_MESSAGES over LANG",
       {},
       {{"LC_MESSAGES", "en_GB"}, {"LANG", "it_IT"}},
       Language::it,
       Language::en},
      {"an empty LC_ALL says nothing",
       {},
       {{"LC_ALL", ""}, {"LC_MESSAGES", "it_IT"}},
       Language::en,
       Language::it},
      {"LANG alone", {}, {{"LANG", "it_IT.UTF-8"}}, Language::en, Language::it},
      {"LANG=C is English, not the system's choice",
       {},
       {{"LANG", "C"}},
       Language::it,
       Language::en},
      {"another language is English", {}, {{"LANG", "fr_FR.UTF-8"}}, Language::it, Language::en},
      {"a variable the choice does not read", {}, {{"LANGUAGE", "it"}}, Language::en, Language::en},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Names absent from the row's map read as unset; the returned view points into the map, which
    // lives as long as the row.
    const auto environment = [&c](std::string_view name) -> std::optional<std::string_view> {
      const auto found = c.environment.find(std::string(name));
      if (found == c.environment.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(choose_language(c.option, environment, c.system), c.chosen);
  }
}

// Only a value whose first two characters are "it" is Italian: "i" alone, "" and "C.UTF-8" all
// give English.
TEST(ChooseLanguage, AValueStartingWithItIsItalian) {
  EXPECT_EQ(language_named("it"), Language::it);
  EXPECT_EQ(language_named("it_IT.UTF-8"), Language::it);
  EXPECT_EQ(language_named("en"), Language::en);
  EXPECT_EQ(language_named("C.UTF-8"), Language::en);
  EXPECT_EQ(language_named("i"), Language::en);
  EXPECT_EQ(language_named(""), Language::en);
}

}  // namespace
}  // namespace scenario::messages
