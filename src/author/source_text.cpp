/*
 * Cuts an author's text into lines the way the compile counts them and keeps the saved columns to
 * map back to the file as saved. The constructor takes the code page 1252 copy the pack would
 * write and records each line's offset and length. of() reads a saved file with the chosen
 * encoding and gives nothing when the file is absent or refused. line() returns a view into the
 * kept bytes.
 */
#include "author/source_text.h"

#include <utility>
#include <variant>

#include "payload/text_writers.h"

namespace scenario::author {

namespace {

AuthorText as_it_is(std::string code_page_text) {
  AuthorText text;
  text.text = std::move(code_page_text);
  return text;
}

}  // namespace

SourceText::SourceText(std::string code_page_text)
    : SourceText(as_it_is(std::move(code_page_text))) {}

SourceText::SourceText(const AuthorText& text)
    : bytes_(text_file_bytes(text.text)), columns_(text.columns) {
  const std::string_view all(bytes_);
  std::size_t start = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] != '\r' && all[i] != '\n') continue;
    // The line end itself is left out of the line. "a\r\nb\rc\nd" gives the lines "a", "b", "c"
    // and "d".
    lines_.push_back({start, i - start});
    // A CR followed by LF is one line end; skipping the LF here keeps it from ending an empty
    // line.
    if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A last line without a line end is kept. A text ending in a line end adds no empty line, and an
  // empty text has no lines.
  if (start < all.size()) lines_.push_back({start, all.size() - start});
}

std::optional<SourceText> SourceText::of(const std::optional<std::string>& saved,
                                         EncodingChoice encoding) {
  if (!saved) return std::nullopt;
  const auto text = read_author_text(*saved, encoding);
  if (!std::holds_alternative<AuthorText>(text)) return std::nullopt;
  return SourceText(std::get<AuthorText>(text));
}

std::string_view SourceText::line(std::int32_t number) const {
  if (number < 1 || static_cast<std::size_t>(number) > lines_.size()) return {};
  const Line& found = lines_[static_cast<std::size_t>(number) - 1];
  // The view points into `bytes_` and is valid only while this object is unchanged and alive.
  return std::string_view(bytes_).substr(found.begin, found.size);
}

}  // namespace scenario::author
