#include "tests/e2e/FaultyDisk.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/RunTool.h"

FaultyDisk::FaultyDisk(const std::string& sourceDir) {
  AnnouncedProcess started =
      StartAnnouncing({FAULTY_FS_BINARY, sourceDir, mount_.Path()}, EnvironmentWith({}));
  if (started.announced != "mounted")
    throw std::runtime_error("the FUSE mount over " + sourceDir + " did not start");
  server_ = std::move(started.process);
}

FaultyDisk::~FaultyDisk() {
  // Readers left waiting would hold the mount busy.
  try {
    Recover();
  } catch (const std::exception&) {
  }
  // Lazy: a reader the test has not ended yet keeps its file, the mount point goes now.
  // The server ends once the mount is gone; ChildProcess kills it should it not.
  if (RunTool({"/usr/bin/fusermount3", "-u", "-z", mount_.Path()}))
    server_->WaitExit(std::chrono::seconds(30));
}

void FaultyDisk::Command(const std::string& line) {
  const std::string text = line + "\n";
  const int fd = open((mount_.Path() + "/.control").c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("the FUSE mount's control file cannot be opened");
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (!written) throw std::runtime_error("the FUSE mount did not take: " + line);
}

void FaultyDisk::StallAt(const std::string& name, off_t offset) {
  Command("stall " + name + " " + std::to_string(offset));
}

void FaultyDisk::SlowAt(const std::string& name, off_t offset, std::chrono::milliseconds wait) {
  Command("stall " + name + " " + std::to_string(offset) + " " + std::to_string(wait.count()));
}

void FaultyDisk::FailAt(const std::string& name, off_t offset) {
  Command("fail " + name + " " + std::to_string(offset));
}

void FaultyDisk::FailAt(const std::string& name, off_t offset, off_t length) {
  Command("fail " + name + " " + std::to_string(offset) + " " + std::to_string(length));
}

void FaultyDisk::Recover() {
  Command("recover");
}

int FaultyDisk::Count(const std::string& what) const {
  const int fd = open((mount_.Path() + "/.control").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("the FUSE mount's control file cannot be opened");
  char buffer[256];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  close(fd);
  std::istringstream status(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0));
  std::string word;
  int count = 0;
  while (status >> word >> count)
    if (word == what) return count;
  throw std::runtime_error("the FUSE mount's status has no " + what);
}

int FaultyDisk::WaitingReads() const {
  return Count("waiting");
}
int FaultyDisk::FailedReads() const {
  return Count("failed");
}

bool FaultyDisk::WaitForWaitingRead(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (WaitingReads() == 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}
