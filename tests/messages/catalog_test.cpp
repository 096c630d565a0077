#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "messages/messages.h"
#include "messages/pot_text.h"

namespace scenario::messages {
namespace {

std::string read_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every source message has a current Italian translation, and it takes the same placeholders
// as the English: a message left out, changed in English since it was translated, or naming a
// placeholder the program does not fill, fails here and names the key.
TEST(ItalianCatalog, TranslatesEveryMessageWithTheSamePlaceholders) {
  for (std::size_t i = 0; i < kMessageCount; ++i) {
    const auto key = static_cast<MessageKey>(i);
    const std::optional<std::string_view> italian = translation(Language::it, key);
    if (!italian) {
      ADD_FAILURE() << key_name(key) << " has no Italian in po/it.po (or a fuzzy one, or one "
                    << "made for another English text)";
      continue;
    }
    EXPECT_EQ(placeholders(*italian), placeholders(english(key))) << key_name(key);
    EXPECT_EQ(text(Language::it, key), *italian);
  }
}

TEST(ItalianCatalog, HoldsNoEntryTheSourceNoLongerHas) {
  EXPECT_EQ(stale_entries(Language::it), std::vector<std::string_view>{});
}

TEST(EnglishCatalog, IsTheSourceAndEveryKeyIsNamedOnce) {
  std::vector<std::string_view> keys;
  for (std::size_t i = 0; i < kMessageCount; ++i) {
    const auto key = static_cast<MessageKey>(i);
    EXPECT_EQ(translation(Language::en, key), english(key));
    EXPECT_EQ(text(Language::en, key), english(key));
    EXPECT_FALSE(translator_comment(key).empty()) << key_name(key);
    keys.push_back(key_name(key));
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

// The template translators merge from is the one the source gives now: after a change to the
// source messages, the update_pot target writes it again.
TEST(Template, InTheRepositoryIsTheOneTheSourceGives) {
  EXPECT_EQ(read_text(SCENARIO_SOURCE_DIR "/po/scenario.pot"), pot_text())
      << "run: cmake --build --preset test --target update_pot";
}

TEST(Template, QuotesTheWayCatalogsDo) {
  EXPECT_EQ(po_quoted("plain"), "\"plain\"");
  EXPECT_EQ(po_quoted("say \"x\"\\y\n"), "\"say \\\"x\\\"\\\\y\\n\"");
}

}  // namespace
}  // namespace scenario::messages
