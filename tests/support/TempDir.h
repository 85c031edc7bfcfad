#pragma once

#include <string>

// A directory of its own for one test's files, under $TMPDIR (or /tmp) and named after prefix;
// removed with everything in it when it goes, even what a test made unreadable.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "torvel-media");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
