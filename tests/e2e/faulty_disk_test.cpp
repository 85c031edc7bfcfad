#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <future>
#include <string>

#include "tests/e2e/FaultyDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

using namespace std::chrono_literals;

namespace {

constexpr size_t kSize = 100000;

std::string Pattern() {
  std::string bytes(kSize, '\0');
  for (size_t i = 0; i < kSize; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

// Reads the file in blocks as a media layer does: what came, and the errno that stopped it.
struct Reading {
  std::string bytes;
  int error = 0;
};
Reading ReadAll(const std::string& path) {
  Reading r;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {"", errno};
  char block[4096];
  for (;;) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n < 0) r.error = errno;
    if (n <= 0) break;
    r.bytes.append(block, static_cast<size_t>(n));
  }
  close(fd);
  return r;
}

class FaultyDiskTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile(source_.File("a.bin"), Pattern()); }
  TempDir source_;
  std::string content_ = Pattern();
};

TEST_F(FaultyDiskTest, MirrorsTheFolderFailsAtTheOffsetAndRecovers) {
  FaultyDisk disk(source_.Path());
  EXPECT_EQ(ReadAll(disk.Path("a.bin")).bytes, content_);

  disk.FailAt("a.bin", 10000);
  const Reading failed = ReadAll(disk.Path("a.bin"));
  EXPECT_EQ(failed.error, EIO);
  EXPECT_EQ(failed.bytes, content_.substr(0, 10000)) << "every byte before the offset comes";
  EXPECT_EQ(disk.FailedReads(), 1);

  // A bad sector: the bytes past it read again.
  disk.FailAt("a.bin", 10000, 5000);
  EXPECT_EQ(ReadAll(disk.Path("a.bin")).error, EIO);
  char past[100];
  const int fd = open(disk.Path("a.bin").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(pread(fd, past, sizeof past, 15000), static_cast<ssize_t>(sizeof past));
  EXPECT_EQ(std::string(past, sizeof past), content_.substr(15000, sizeof past));
  EXPECT_EQ(pread(fd, past, sizeof past, 14950), -1) << "a read from within it fails";
  close(fd);

  disk.Recover();
  const Reading recovered = ReadAll(disk.Path("a.bin"));
  EXPECT_EQ(recovered.error, 0);
  EXPECT_EQ(recovered.bytes, content_);
}

TEST_F(FaultyDiskTest, AStalledReadWaitsUntilRecoveryAndThenGivesItsBytes) {
  FaultyDisk disk(source_.Path());
  disk.StallAt("a.bin", 50000);
  auto reading = std::async(std::launch::async, [&] { return ReadAll(disk.Path("a.bin")); });
  ASSERT_TRUE(disk.WaitForWaitingRead(120s));
  // Still waiting while the rule stands, however long the test looks.
  EXPECT_EQ(reading.wait_for(200ms), std::future_status::timeout);
  EXPECT_EQ(disk.WaitingReads(), 1);

  disk.Recover();
  ASSERT_EQ(reading.wait_for(120s), std::future_status::ready);
  EXPECT_EQ(reading.get().bytes, content_);
  EXPECT_EQ(disk.WaitingReads(), 0);
}

TEST_F(FaultyDiskTest, ASlowReadGoesOnByItself) {
  FaultyDisk disk(source_.Path());
  disk.SlowAt("a.bin", 0, 50ms);
  const Reading slow = ReadAll(disk.Path("a.bin"));
  EXPECT_EQ(slow.bytes, content_);
  EXPECT_EQ(slow.error, 0);
}

}  // namespace
