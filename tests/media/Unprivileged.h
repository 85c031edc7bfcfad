#pragma once

// While it lives, the calling thread reads files only as their permission bits allow, even when
// the tests run as root: the thread's effective capabilities to override them are dropped and
// given back at the end. Active() is false where that cannot be done.
class FilePermissionsEnforced {
 public:
  FilePermissionsEnforced();
  ~FilePermissionsEnforced();
  FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
  FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

  bool Active() const { return active_; }

 private:
  bool active_ = false;
  bool restore_ = false;
  unsigned effective_[2] = {0, 0};
};
