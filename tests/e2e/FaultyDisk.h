#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/e2e/Process.h"
#include "tests/support/TempDir.h"

// A FUSE mount of the test's own that mirrors a folder of fixtures, read-only, and whose reads
// the test makes stall or fail at a given offset, then recover: a hung network share, a slow
// stick, a medium pulled or a disk going bad. Unmounted when it goes; the mount also goes with
// its server should the test be killed.
class FaultyDisk {
 public:
  explicit FaultyDisk(const std::string& sourceDir);
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // The mirrored path of a file of the source folder.
  std::string Path(const std::string& name) const { return mount_.Path() + "/" + name; }

  // Reads of name that reach offset wait until Recover().
  void StallAt(const std::string& name, off_t offset);
  // Each read of name that reaches offset waits that long, then goes on.
  void SlowAt(const std::string& name, off_t offset, std::chrono::milliseconds wait);
  // Reads of name end at offset; those from offset on fail with EIO.
  void FailAt(const std::string& name, off_t offset);
  // The same for the length bytes from offset only, as a bad sector: reads past them go on.
  void FailAt(const std::string& name, off_t offset, off_t length);
  // Every rule dropped; waiting reads go on.
  void Recover();

  // Reads waiting now, and reads failed so far.
  int WaitingReads() const;
  int FailedReads() const;
  // True once at least one read waits, within the timeout.
  bool WaitForWaitingRead(std::chrono::milliseconds timeout) const;

 private:
  void Command(const std::string& line);
  int Count(const std::string& what) const;

  TempDir mount_{"torvel-faulty-disk"};
  std::unique_ptr<ChildProcess> server_;
};
