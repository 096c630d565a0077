/*
 * Reads the running Linux pack's payload block from its own executable. It opens the file through
 * /proc/self/exe, takes its size and reads its last bytes, up to 24 of them. read_pack_trailer
 * then checks the span, and only then is exactly that span read. Each failure becomes a FileFault
 * that names the executable, with errno's text or the trailer fault's meaning.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "payload/pack_trailer.h"
#include "platform/carried_payload.h"
#include "platform/program_file.h"

namespace scenario {

namespace {

// The running program's own file: the kernel keeps this name pointing at it even when the file
// has been renamed since the program started.
constexpr const char* kSelf = "/proc/self/exe";

// Used only to name the file in a fault; falls back to the /proc name when running_program_file
// gives an empty path.
std::filesystem::path self_path() {
  std::filesystem::path self = running_program_file();
  return self.empty() ? std::filesystem::path(kSelf) : self;
}

// Reads exactly bytes.size() bytes at `offset`; false on a fault or a file that ends early.
bool read_at(int fd, std::uint64_t offset, std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    // An interrupted read is retried; a zero return means the file ended early and is reported as
    // EIO, so strerror has a cause to give.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Owns one descriptor and closes it when it goes out of scope, on every return path; copying is
// deleted so that no second owner can close it again.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileResult<std::string> read_carried_payload() {
  const OpenFile self(::open(kSelf, O_RDONLY | O_CLOEXEC));
  if (self.fd() < 0) return FileFault{self_path(), std::strerror(errno)};
  struct stat status {};
  if (::fstat(self.fd(), &status) != 0) return FileFault{self_path(), std::strerror(errno)};
  const auto file_size = static_cast<std::uint64_t>(status.st_size);

  // Example: a 10-byte file gives a 10-byte tail read from offset 0, so the subtraction below
  // never wraps; read_pack_trailer then reports it absent.
  std::string tail(file_size < kTrailerSize ? static_cast<std::size_t>(file_size) : kTrailerSize,
                   '\0');
  if (!read_at(self.fd(), file_size - tail.size(), tail)) {
    return FileFault{self_path(), std::strerror(errno)};
  }
  const auto span = read_pack_trailer(tail, file_size);
  if (const auto* fault = std::get_if<TrailerFault>(&span)) {
    return FileFault{self_path(), std::string(trailer_fault_meaning(*fault))};
  }
  const BlockSpan block = std::get<BlockSpan>(span);
  std::string bytes(static_cast<std::size_t>(block.size), '\0');
  if (!read_at(self.fd(), block.offset, bytes)) return FileFault{self_path(), std::strerror(errno)};
  return bytes;
}

}  // namespace scenario
