#pragma once

#include <string>
#include <string_view>

namespace scenario::messages {

// The translation template po/scenario.pot for the source messages of catalog_en.inc: a gettext
// catalog with each message's key as its context, its English as msgid, an empty msgstr and the
// translator's comment. The same source gives the same bytes (no date in the header), so the
// template in the repository can be checked against the source.
std::string pot_text();

// `text` as the body of a quoted .po string: backslash, double quote and line end escaped.
std::string po_quoted(std::string_view text);

}  // namespace scenario::messages
