#include "playback/gst/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace {

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// How UTF-8 spells U+FFFD, which a dialog puts for each byte of a name it could not decode.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string StatProblem(const std::string& path, int error) {
  if (error == ENOENT || error == ENOTDIR) {
    // A missing path holding a replacement character is most likely a name the dialog lost.
    if (path.find(kReplacement) != std::string::npos) return kUnreadableName;
    return "Resource not found.";
  }
  return "Could not open file " + Quoted(path) + " for reading.";
}

std::string TypeProblem(const std::string& path, mode_t mode) {
  if (S_ISDIR(mode)) return Quoted(path) + " is a directory.";
  if (!S_ISREG(mode)) return Quoted(path) + " is not a regular file.";
  return {};
}

}  // namespace

std::string LocalFileProblem(const std::string& path) {
  struct stat before {};
  if (stat(path.c_str(), &before) != 0) return StatProblem(path, errno);
  if (std::string problem = TypeProblem(path, before.st_mode); !problem.empty()) return problem;

  // Opening proves the permission the way the media layer will meet it (access() would answer
  // for the real user id); O_NONBLOCK keeps a file swapped for a FIFO since stat() from blocking.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return StatProblem(path, errno);
  struct stat opened {};
  const int statError = fstat(fd, &opened) == 0 ? 0 : errno;
  close(fd);
  if (statError != 0) return StatProblem(path, statError);
  return TypeProblem(path, opened.st_mode);
}
