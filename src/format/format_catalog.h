#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/text_file.h"
#include "parse/keywords.h"

namespace scenario::format {

// The one description of what the route and train text files hold, for the author's tools: every
// section head, every record keyword and every field of each record. The records refer to the
// compile's own keyword rules, so the description cannot drift from what the compile reads.
//
// Each text below has a stable message key (see message_key()), so that a translation can be
// attached to it without changing the catalog.

// The part of a file where a record's keyword is recognised.
enum class Part : std::uint8_t {
  route_general,   // the route's general section: after "[generale]", up to the next head
  route_features,  // the route after its general section, to the end of the file
  train_data,      // the train file after "[generale]", to the end of the file
};

// How a field is read: a number into a variable of a fixed width, or a text.
enum class FieldType : std::uint8_t { int32, int16, byte, text };

struct Field {
  std::string_view name;  // short name, as the compile's names it where it has one
  FieldType type = FieldType::int32;
  std::string_view unit;        // "m", "km/h", ... ; empty for a bare number or a text
  std::string_view range;       // allowed values or choices, and what the pack does with others
  std::string_view meaning;     // what it does in the compiled files
  std::string_view when_empty;  // what an empty field reads as, and what that means
};

struct Record {
  const KeywordRule* rule = nullptr;  // the compile's own rule for this keyword
  std::string_view key;               // stable identifier for message keys: "stazione"
  std::string_view written;           // the keyword as an author writes it
  Part part = Part::train_data;
  std::string_view summary;          // one line
  std::string_view keyword_meaning;  // what the keyword field itself says; empty if nothing
  std::span<const Field> fields;     // every field after the keyword, in order
  std::string_view example;          // one line as it stands in a file
};

// Which files a section head stands in.
enum class SectionFiles : std::uint8_t { route, train, both };

struct Section {
  std::string_view head;  // as written: "[segnali]"
  std::string_view key;   // stable identifier for message keys: "segnali"
  SectionFiles files = SectionFiles::train;
  std::string_view purpose;                 // what it is for, one or two sentences
  std::span<const std::string_view> holds;  // the keywords of the records written in it
};

// Every record of the route file, then every record of the train file, in the order the compile
// tests their keywords.
std::span<const Record> records();

// Every section head, in the order the route file and then the train file write them.
std::span<const Section> sections();

// The file a part belongs to.
TextFile file_of(Part part);

// The stable key of a text of the catalog: "format.stazione.summary",
// "format.stazione.field.3.meaning" (fields count from 1), "format.section.segnali.purpose".
std::string message_key(const Record& record, std::string_view text);
std::string message_key(const Record& record, std::size_t field, std::string_view text);
std::string message_key(const Section& section, std::string_view text);

}  // namespace scenario::format
