/*
 * Breaks prose at blanks into lines no longer than the explain width, each starting with the
 * indent and ending with a line end.
 */
#include "author/wrapped_text.h"

namespace scenario::author {

std::string wrapped(std::string_view text, std::string_view indent) {
  std::string result;
  std::string line(indent);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    // A word moves to a new line only if the line already holds one. With indent "  " and a
    // 72-character line, a 6-letter word gives 72 + 1 + 6 = 79 > 78, so it breaks. A word too long
    // for any line is put on an empty line and left over-long.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > kExplainWidth) {
      result += line + "\n";
      line = std::string(indent);
    }
    if (line.size() > indent.size()) line += ' ';
    line += word;
    // Two blanks in a row give an empty word, which adds its blank, so runs of blanks are kept. An
    // empty text gives the indent alone.
    at = end + 1;
  }
  return result + line + "\n";
}

}  // namespace scenario::author
