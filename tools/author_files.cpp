/*
 * Reads the author's route and train text files into the author library's compile input.
 * read_compile_input takes each file through read_author_file, which treats an absent file as one
 * with no bytes rather than as a fault. read_scenario_text then refuses a file over the size limit
 * before read_whole_file reads every byte. Each failure comes back as a FileFault naming the path
 * and a reason, and the first fault ends the chain.
 */
#include "author_files.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/file_system.h"

namespace scenario::tool {

namespace {

FileFault read_fault(const std::filesystem::path& path) {
  // A stream can fail without setting errno, so EIO stands in to keep the reason from being
  // "Success".
  const int reason = errno != 0 ? errno : EIO;
  return FileFault{path, std::generic_category().message(reason)};
}

}  // namespace

FileResult<std::string> read_whole_file(const std::filesystem::path& path) {
  std::error_code error;
  // A folder is reported as such here, so the message does not depend on what the stream does with
  // one.
  if (std::filesystem::is_directory(path, error)) return FileFault{path, "is a folder"};
  // Cleared so that read_fault never reports an errno left over from an earlier call.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return read_fault(path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Ending at end of file is the normal finish; any other failed state means the read broke
  // partway.
  if (!in.good() && !in.eof()) return read_fault(path);
  return bytes;
}

FileResult<std::string> read_scenario_text(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // When the size cannot be found, the limit is not applied and the read itself reports any
  // problem.
  if (!error && size > kLargestScenarioText) {
    return FileFault{path, "is " + std::to_string(size) +
                               " bytes long, larger than a scenario text file may be (64 MiB)"};
  }
  return read_whole_file(path);
}

FileResult<author::AuthorFile> read_author_file(const std::filesystem::path& path) {
  author::AuthorFile file{path_text(path), std::nullopt};
  std::error_code error;
  // Only a clear "not there" gives a file without bytes; an error from exists falls through to the
  // read, which reports its reason.
  if (!std::filesystem::exists(path, error) && !error) return file;
  auto bytes = read_scenario_text(path);
  if (!bytes) return bytes.fault();
  file.bytes = std::move(bytes).value();
  return file;
}

FileResult<author::CompileInput> read_compile_input(const std::filesystem::path& route,
                                                    const std::filesystem::path& train,
                                                    author::Identity identity) {
  author::CompileInput input;
  input.identity = std::move(identity);
  auto route_file = read_author_file(route);
  // The route is read first, and a route fault returns before the train file is opened.
  if (!route_file) return route_file.fault();
  input.route = std::move(route_file).value();
  auto train_file = read_author_file(train);
  if (!train_file) return train_file.fault();
  input.train = std::move(train_file).value();
  return input;
}

}  // namespace scenario::tool
