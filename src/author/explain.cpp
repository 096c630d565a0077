/*
 * Builds the text of `scenario explain` for a word. A finding code is tried first, then a failure
 * number, and only then a record keyword or section head through format_explanation(). A code's
 * explanation is laid out by shown(): a heading, the meaning, an example, and a fix, with the
 * prose wrapped to the explain width.
 */
#include "author/explain.h"

#include <charconv>
#include <cstdint>

#include "author/format_explanation.h"
#include "author/wrapped_text.h"
#include "check/failure_explanations.h"
#include "check/finding.h"

namespace scenario::author {

namespace {

std::string shown(const check::Explanation& e, const std::string& heading) {
  std::string text = heading + ": " + std::string(e.title) + "\n\n";
  text += wrapped(e.meaning, "  ") + "\n";
  // An example that belongs to no file is prose and is wrapped. An example from a route or train
  // file is copied line by line with four blanks in front, so its columns stay as written.
  if (e.example.file == TextFile::none) {
    text += "Example:\n" + wrapped(e.example.text, "    ");
  } else {
    text += std::string("Example, in a ") +
            (e.example.file == TextFile::route ? "route" : "train") + " file:\n";
    std::string_view rest = e.example.text;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      text += "    " + std::string(rest.substr(0, end)) + "\n";
      // The last line needs no line end: substr with npos takes the rest. A final line end ends
      // the loop without adding an empty line.
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }
  return text + "\nFix:\n" + wrapped(e.fix, "  ");
}

// A failure code or a finding code, as explain_text() reads them.
std::optional<std::string> code_text(std::string_view code) {
  if (const auto finding = check::finding_named(code)) {
    const check::Explanation& e = check::explanation(*finding);
    // Any level other than note is shown as "warning".
    const std::string level = e.level == check::Level::note ? "note" : "warning";
    return shown(e, check::finding_code(*finding) + " (" + level + ")");
  }
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
  // The number must take the whole word: "16x" and numbers too large for 32 bits give nothing. A
  // sign is accepted, so "-3" reaches failure_explanation().
  if (error != std::errc() || end != code.data() + code.size()) return std::nullopt;
  // Only the numbers of the system's codes have an explanation.
  const auto e = check::failure_explanation(static_cast<FailureCode>(number));
  if (!e) return std::nullopt;
  return shown(*e, "error " + std::to_string(number));
}

}  // namespace

std::optional<std::string> explain_text(std::string_view word) {
  // Codes come first, so a word that is both a code and a format word gets the code's text.
  if (auto text = code_text(word)) return text;
  return format_explanation(word);
}

}  // namespace scenario::author
