#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "author/exit_status.h"
#include "author_text/saved_characters.h"
#include "messages/language.h"
#include "model/profile_switch.h"

namespace scenario::tool {

using author::kToolErrorBox;
using author::kToolFileFault;
using author::kToolInternalError;
using author::kToolRecordedFailure;
using author::kToolSuccess;
using author::kToolUsage;
using author::kToolWouldLoseFiles;

// What `scenario compile` is asked for: the author's two text files, the scenario's identity
// (code page 1252 text, as the pack holds it), where the binary files go, and how to answer.
struct CompileRequest {
  std::filesystem::path route;
  std::filesystem::path train;
  std::string line_name;
  std::string train_number;
  std::filesystem::path out;
  ProfileSwitch profile = ProfileSwitch::build;
  author::EncodingChoice encoding = author::EncodingChoice::automatic;
  bool json = false;  // one JSON object on standard output instead of the text report
  messages::Language language = messages::Language::en;  // of the lines told on `err`
};

// Makes the output folder (a fault there is told before anything is read), reads the two files
// (a file that does not exist is left out, as if the pack had lost it), compiles them with the
// author library and writes each binary file the compile gave into `out`, replacing an older
// one whole; nothing else there is touched. Tells the outcome on `err` (or as JSON on `out`)
// and returns the status of author/exit_status.h.
int run_compile(const CompileRequest& request, std::ostream& out, std::ostream& err);

}  // namespace scenario::tool
