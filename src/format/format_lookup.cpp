#include "format/format_lookup.h"

#include <string>

namespace scenario::format {

namespace {

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string result(text);
  for (char& c : result) c = fold(c);
  return result;
}

// The records whose keyword the compile finds in `word`, letter case ignored: an author asking
// about "Sfondo uno" means the record, even though the route would not read it so.
const Record* only_record_read_in(std::string_view word, int& count) {
  const Record* found = nullptr;
  count = 0;
  for (const Record& record : records()) {
    KeywordRule any_case = *record.rule;
    any_case.letter_case = LetterCase::ignored;
    if (matches(any_case, word)) {
      found = &record;
      ++count;
    }
  }
  return found;
}

}  // namespace

Named find_named(std::string_view word) {
  const std::string wanted = folded(word);
  if (wanted.empty()) return {};
  for (const Record& record : records()) {
    if (record.rule->record.name == wanted) return {&record, nullptr};
  }
  for (const Section& section : sections()) {
    if (section.head == wanted) return {nullptr, &section};
  }
  int readers = 0;
  const Record* read = only_record_read_in(wanted, readers);
  for (const Section& section : sections()) {
    if (section.key == wanted && readers == 0) return {nullptr, &section};
  }
  if (readers == 1) return {read, nullptr};
  return {};
}

}  // namespace scenario::format
