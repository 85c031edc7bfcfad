#include "forms/ResidentPages.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// Only read-only file pages that nothing wrote may go: a library's relocated data (read-only,
// but with pages of its own), writable data and anonymous memory would lose their contents.
TEST(ResidentPagesTest, OnlyCleanReadOnlyFileMappingsAreReclaimable) {
  const std::string smaps =
      "7f00aa000000-7f00aa010000 r-xp 00001000 fe:00 333131   /usr/lib/libcode.so\n"
      "Rss:                  64 kB\n"
      "Anonymous:             0 kB\n"
      "VmFlags: rd ex mr mw me sd\n"
      "7f00aa010000-7f00aa012000 r--p 00011000 fe:00 333131   /usr/lib/libcode.so\n"
      "Anonymous:             8 kB\n"
      "7f00aa012000-7f00aa013000 rw-p 00013000 fe:00 333131   /usr/lib/libcode.so\n"
      "Anonymous:             0 kB\n"
      "55d0bb000000-55d0bb100000 rw-p 00000000 00:00 0        [heap]\n"
      "Anonymous:          1024 kB\n"
      "7ffd11000000-7ffd11002000 r--p 00000000 00:00 0        [vvar]\n"
      "Anonymous:             0 kB\n"
      "7f00ab000000-7f00ab040000 r--s 00000000 fe:00 42       /usr/share/fonts/f.ttf\n"
      "Anonymous:             0 kB\n";
  const std::vector<PageMapping> maps = ParseSmaps(smaps);
  ASSERT_EQ(maps.size(), 6u);
  EXPECT_EQ(maps[0].begin, 0x7f00aa000000u);
  EXPECT_EQ(maps[0].end, 0x7f00aa010000u);
  EXPECT_EQ(maps[1].anonymousKb, 8u);
  EXPECT_EQ(maps[3].anonymousKb, 1024u);
  const bool expected[] = {true, false, false, false, false, true};
  for (std::size_t i = 0; i < maps.size(); ++i)
    EXPECT_EQ(Reclaimable(maps[i]), expected[i]) << "mapping " << i;
}

constexpr std::size_t kPages = 64;

std::size_t PageSize() {
  return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Resident kilobytes of the mapping that starts at `at`, from the process's own smaps.
std::size_t ResidentKb(const void* at) {
  std::ifstream in("/proc/self/smaps");
  const std::string smaps{std::istreambuf_iterator<char>(in), {}};
  char start[32];
  std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(at));
  const auto header = smaps.find(std::string("\n") + start);
  const auto rss = smaps.find("\nRss:", header);
  if (header == std::string::npos || rss == std::string::npos) return 0;
  return std::stoul(smaps.substr(rss + 5));
}

struct Mapped {
  void* at;
  std::size_t size;
  ~Mapped() { munmap(at, size); }
};

// A file of kPages pages, each filled with its own number, on the disk: written back, so that the
// kernel may drop its pages from memory.
std::string WritePages(const TempDir& dir) {
  const std::string path = dir.File("pages");
  std::vector<char> page(PageSize());
  const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  for (std::size_t i = 0; i < kPages; ++i) {
    std::memset(page.data(), static_cast<int>(i), page.size());
    EXPECT_EQ(write(fd, page.data(), page.size()), static_cast<ssize_t>(page.size()));
  }
  fsync(fd);
  close(fd);
  return path;
}

Mapped Map(const std::string& path, int prot) {
  const int fd = open(path.c_str(), O_RDONLY);
  void* at = mmap(nullptr, kPages * PageSize(), prot, MAP_PRIVATE, fd, 0);
  close(fd);
  EXPECT_NE(at, MAP_FAILED);
  return {at, kPages * PageSize()};
}

int SumOfFirstBytes(const Mapped& m) {
  int sum = 0;
  for (std::size_t i = 0; i < kPages; ++i)
    sum += static_cast<const unsigned char*>(m.at)[i * PageSize()];
  return sum;
}

// A mapping that is not a loaded library's may be unmapped by its owner at any moment and its
// range reused, so it keeps its pages, whether read-only and clean or written and then made
// read-only as the loader does with relocated data.
TEST(ResidentPagesTest, MappingsOfNoLibraryKeepTheirPages) {
  TempDir dir("torvel-pages");
  const std::string path = WritePages(dir);
  const Mapped code = Map(path, PROT_READ);
  const Mapped relocated = Map(path, PROT_READ | PROT_WRITE);
  for (std::size_t i = 0; i < kPages; ++i)
    static_cast<unsigned char*>(relocated.at)[i * PageSize()] = 1;
  ASSERT_EQ(mprotect(relocated.at, relocated.size, PROT_READ), 0);
  const int fileSum = static_cast<int>(kPages * (kPages - 1) / 2);
  ASSERT_EQ(SumOfFirstBytes(code), fileSum);
  ASSERT_EQ(ResidentKb(code.at), kPages * PageSize() / 1024);

  EXPECT_GT(ReleaseCleanLibraryPages(), 0);
  EXPECT_EQ(ResidentKb(code.at), kPages * PageSize() / 1024);
  EXPECT_EQ(SumOfFirstBytes(code), fileSum);
  EXPECT_EQ(SumOfFirstBytes(relocated), static_cast<int>(kPages));
}

// Kilobytes resident, and the ranges, of a library's read-only mappings that hold no pages of
// their own.
struct LibraryPages {
  std::size_t residentKb = 0;
  std::vector<PageMapping> mappings;
};
LibraryPages CleanPagesOf(const std::string& fileName) {
  std::ifstream in("/proc/self/smaps");
  std::string line;
  LibraryPages pages;
  bool inside = false;
  PageMapping current;
  while (std::getline(in, line)) {
    const std::vector<PageMapping> header = ParseSmaps(line);
    if (!header.empty()) {
      inside = line.find("/" + fileName) != std::string::npos && Reclaimable(header.front());
      current = header.front();
    } else if (inside && line.starts_with("Rss:")) {
      pages.residentKb += std::stoul(line.substr(4));
      pages.mappings.push_back(current);
    }
  }
  return pages;
}

// A library's pages that another process maps too (here a child forked with them) stay in the
// page cache for it, but this process lets go of them.
TEST(ResidentPagesTest, ALoadedLibraryLetsGoOfPagesAnotherProcessMapsToo) {
  void* zlib = dlopen("libz.so.1", RTLD_NOW);
  ASSERT_NE(zlib, nullptr);
  const LibraryPages before = CleanPagesOf("libz.so.1");
  ASSERT_FALSE(before.mappings.empty());
  volatile unsigned char sum = 0;
  for (const PageMapping& m : before.mappings)
    for (std::size_t at = m.begin; at < m.end; at += PageSize())
      sum = sum + *reinterpret_cast<const unsigned char*>(at);
  const std::size_t touched = CleanPagesOf("libz.so.1").residentKb;
  ASSERT_GT(touched, 0u);

  int hold[2];
  ASSERT_EQ(pipe(hold), 0);
  const pid_t child = fork();
  if (child == 0) {
    char c;
    close(hold[1]);
    _exit(read(hold[0], &c, 1) < 0 ? 1 : 0);
  }
  close(hold[0]);
  ReleaseCleanLibraryPages();
  const std::size_t after = CleanPagesOf("libz.so.1").residentKb;
  close(hold[1]);
  waitpid(child, nullptr, 0);
  EXPECT_LT(after, touched / 2);
  // Still loaded and callable.
  EXPECT_NE(dlsym(zlib, "zlibVersion"), nullptr);
}

}  // namespace
