#include "playback/gst/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "playback/DeviceWords.h"

namespace {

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

OpenResult CheckLocalFile(const std::string& path) {
  struct stat before {};
  if (stat(path.c_str(), &before) != 0) return StatFailure(path, errno);
  if (OpenResult type = CheckType(path, before.st_mode); !type.Ok) return type;

  // Opening proves the permission the way the media layer will meet it (access() would answer
  // for the real user id); O_NONBLOCK keeps a file swapped for a FIFO since stat() from blocking.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return StatFailure(path, errno);
  struct stat opened {};
  const int statError = fstat(fd, &opened) == 0 ? 0 : errno;
  close(fd);
  if (statError != 0) return StatFailure(path, statError);
  return CheckType(path, opened.st_mode);
}
