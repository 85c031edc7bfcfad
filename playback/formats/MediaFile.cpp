#include "playback/formats/MediaFile.h"

#include <fcntl.h>
#include <sys/mman.h>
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

FileMapping::FileMapping(int fd, std::uint64_t size) {
  if (fd < 0 || size == 0) return;
  void* data = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
  if (data == MAP_FAILED) return;
  data_ = static_cast<const unsigned char*>(data);
  size_ = static_cast<std::size_t>(size);
  madvise(data, size_, MADV_SEQUENTIAL);
}

FileMapping::~FileMapping() {
  if (data_) munmap(const_cast<unsigned char*>(data_), size_);
}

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

FileMapping MediaFile::Map() const {
  return FileMapping(fd_, size_);
}

void MediaFile::ForgetBytes() {
  std::lock_guard guard(lock_);
  std::string().swap(head_);
  headEnded_ = false;
}
