#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "author/compile.h"
#include "model/file_fault.h"

namespace scenario::tool {

// The whole content of `path`, or the reason it could not be read.
FileResult<std::string> read_whole_file(const std::filesystem::path& path);

// The largest scenario text file the command takes: a real scenario is a few KiB, the longest
// line it can describe with every feature far below a few MiB, and a larger file is a mistake
// that would only cost time and memory.
inline constexpr std::uintmax_t kLargestScenarioText = 64u << 20;

// The whole content of an author's scenario text file, or the reason it could not be read; a
// file larger than kLargestScenarioText is refused unread.
FileResult<std::string> read_scenario_text(const std::filesystem::path& path);

// The author's file at `path` as the author library takes it: shown by the path as given, with
// its bytes, or none when nothing is there (the compile then meets it missing, as the pack
// would); the reason when it is there and cannot be read.
FileResult<author::AuthorFile> read_author_file(const std::filesystem::path& path);

// The route and the train file read as above, in that order, into a compile of `identity`.
FileResult<author::CompileInput> read_compile_input(const std::filesystem::path& route,
                                                    const std::filesystem::path& train,
                                                    author::Identity identity);

}  // namespace scenario::tool
