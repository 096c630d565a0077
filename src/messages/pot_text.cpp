#include "messages/pot_text.h"

#include "messages/messages.h"

namespace scenario::messages {

std::string po_quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string pot_text() {
  std::string pot =
      "# The messages of the scenario command and of the packs it makes.\n"
      "# Made from src/messages/catalog_en.inc by the update_pot target; do not edit.\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: scenario\\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (std::size_t i = 0; i < kMessageCount; ++i) {
    const auto key = static_cast<MessageKey>(i);
    pot += "\n#. " + std::string(translator_comment(key)) + "\n";
    pot += "msgctxt " + po_quoted(key_name(key)) + "\n";
    pot += "msgid " + po_quoted(english(key)) + "\n";
    pot += "msgstr \"\"\n";
  }
  return pot;
}

}  // namespace scenario::messages
