#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// One mapping of /proc/PID/smaps, as far as giving its pages back needs it.
struct PageMapping {
  std::size_t begin = 0, end = 0;
  bool writable = false;
  bool file = false;            // backed by a file (an inode), not anonymous memory
  std::size_t anonymousKb = 0;  // pages of its own: relocations, anything written
};

std::vector<PageMapping> ParseSmaps(std::string_view smaps);

// Read-only file pages nothing has written: the kernel can drop them and read them again from
// their file when they are next touched.
bool Reclaimable(const PageMapping& m);

// Lets go of the process's hold on the clean pages of code and read-only data of every library
// loaded now (each is kept loaded from here on); they stay in the page cache and come back as they
// are touched. Returns how many mappings were let go.
int ReleaseCleanLibraryPages();
