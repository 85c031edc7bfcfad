#include "playback/formats/MediaFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "playback/DeviceWords.h"

namespace {

// The first bytes are read in pieces of this size: a slow medium shows progress between them.
constexpr std::size_t kPieceBytes = 64 * 1024;
constexpr std::size_t kPageBytes = 4096;

// How UTF-8 spells U+FFFD, which a dialog puts for each byte of a name it could not decode.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

OpenResult StatFailure(const std::string& path, int error) {
  if (error == ENOENT || error == ENOTDIR) {
    // A missing path holding a replacement character is most likely a name the dialog lost.
    if (path.find(kReplacement) != std::string::npos) return OpenResult::Failure(kUnreadableName);
    return OpenResult::Failure(kResourceNotFound);
  }
  return OpenResult::Failure(CannotReadText(path));
}

OpenResult CheckType(const std::string& path, mode_t mode) {
  if (S_ISDIR(mode)) return OpenResult::Failure(IsDirectoryText(path));
  if (!S_ISREG(mode)) return OpenResult::Failure(NotRegularFileText(path));
  return OpenResult::Success();
}

}  // namespace

MediaFile::MediaFile(std::string path, std::function<void()> onRead)
    : path_(std::move(path)), onRead_(std::move(onRead)) {}

MediaFile::~MediaFile() {
  if (fd_ >= 0) close(fd_);
}

OpenResult MediaFile::Open() {
  struct stat before {};
  if (stat(path_.c_str(), &before) != 0) return StatFailure(path_, errno);
  if (OpenResult type = CheckType(path_, before.st_mode); !type.Ok) return type;

  // Opening proves the permission the way the media layer will meet it (access() would answer
  // for the real user id); O_NONBLOCK keeps a file swapped for a FIFO since stat() from blocking.
  const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return StatFailure(path_, errno);
  struct stat opened {};
  const int statError = fstat(fd, &opened) == 0 ? 0 : errno;
  OpenResult checked =
      statError != 0 ? StatFailure(path_, statError) : CheckType(path_, opened.st_mode);
  if (!checked.Ok) {
    close(fd);
    return checked;
  }
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(opened.st_size);
  return checked;
}

std::string MediaFile::Head(std::size_t count) {
  std::lock_guard guard(lock_);
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_));
  while (fd_ >= 0 && !headEnded_ && head_.size() < wanted) {
    const std::size_t at = head_.size();
    // Whole pages, so that asking for a few more bytes later costs no read of its own.
    const std::size_t pages = (wanted - at + kPageBytes - 1) / kPageBytes * kPageBytes;
    const std::size_t piece =
        static_cast<std::size_t>(std::min<std::uint64_t>(std::min(pages, kPieceBytes), size_ - at));
    head_.resize(at + piece);
    const ssize_t got = pread(fd_, &head_[at], piece, static_cast<off_t>(at));
    head_.resize(at + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got < static_cast<ssize_t>(piece)) headEnded_ = true;
    if (onRead_) onRead_();
  }
  return head_.substr(0, std::min(wanted, head_.size()));
}

// A read that comes back short is not yet the end: on a medium failing at an offset the reads
// end there, and only the next one tells the error.
std::optional<std::size_t> MediaFile::Read(std::uint64_t offset, unsigned char* into,
                                           std::size_t count) {
  std::size_t done = 0;
  while (fd_ >= 0 && done < count) {
    const ssize_t got = pread(fd_, into + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      readFailed_ = true;
      if (onRead_) onRead_();
      return std::nullopt;
    }
    if (onRead_) onRead_();
    if (got == 0) break;  // the end, sooner than the size said
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void MediaFile::ForgetBytes() {
  std::lock_guard guard(lock_);
  std::string().swap(head_);
  headEnded_ = false;
}
