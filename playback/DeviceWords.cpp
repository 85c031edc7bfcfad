#include "playback/DeviceWords.h"

namespace {

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

}  // namespace

std::string CannotReadText(const std::string& path) {
  return "Could not open file " + Quoted(path) + " for reading.";
}

std::string IsDirectoryText(const std::string& path) {
  return Quoted(path) + " is a directory.";
}

std::string NotRegularFileText(const std::string& path) {
  return Quoted(path) + " is not a regular file.";
}

std::string TooLongText(long long seconds) {
  return "The file did not open within " + std::to_string(seconds) + " seconds.";
}

std::string StalledText(long long seconds) {
  return "The file did not open: reading it made no progress for " + std::to_string(seconds) +
         " seconds.";
}
