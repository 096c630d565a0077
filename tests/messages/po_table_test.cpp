/*
 * Checks the table the build makes from fixture.po, included as CatalogEntry initialisers, and
 * current_translation, which gives a translation only when the entry exists, is not fuzzy, has
 * text and was made for the same English.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "messages/catalog_entry.h"

namespace scenario::messages {
namespace {

// fixture.po as the build converts it.
constexpr CatalogEntry kFixture[] = {
#include "fixture_table.inc"
};

TEST(PoTable, KeepsEachEntryWithAContextAndItsStringsAsWritten) {
  // Escapes in the po file (\n, \" and \\) come out decoded, while non-ASCII bytes are kept as
  // written; an untranslated entry stays in the table with an empty translation.
  const CatalogEntry expected[] = {
      {"plain", "cannot read {file}", "impossibile leggere {file}", false},
      {"over.lines", "first line\na \"quoted\" word and a \\ backslash",
       "prima riga\nuna parola \"tra virgolette\" e una \\ barra", false},
      {"list.characters", "[generale]; then a;b", "[generale]; poi a;b", false},
      {"fuzzy", "to review", "da rivedere", true},
      {"untranslated", "not yet", "", false},
      {"accents", "station", "stazione \xC3\xA8 gi\xC3\xA0 l\xC3\xA0", false},
  };
  ASSERT_EQ(std::size(kFixture), std::size(expected));  // no header, no obsolete entry
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(kFixture[i].key, expected[i].key);
    EXPECT_EQ(kFixture[i].english, expected[i].english);
    EXPECT_EQ(kFixture[i].translated, expected[i].translated);
    EXPECT_EQ(kFixture[i].fuzzy, expected[i].fuzzy);
  }
}

// The count check above shows "obsolete" is not in the table, so it gives an empty view just as an
// unknown key does; "fuzzy" has a translation in the table but is still withheld.
TEST(PoTable, GivesOnlyCurrentTranslations) {
  const struct {
    const char* key;
    const char* english;
    std::string_view translation;
  } cases[] = {
      {"plain", "cannot read {file}", "impossibile leggere {file}"},
      {"plain", "cannot open {file}", ""},  // the English changed since it was translated
      {"fuzzy", "to review", ""},
      {"untranslated", "not yet", ""},
      {"obsolete", "gone", ""},
      {"unknown", "anything", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(current_translation(kFixture, c.key, c.english), c.translation) << c.key;
  }
}

}  // namespace
}  // namespace scenario::messages
