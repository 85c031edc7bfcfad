#include "forms/ResidentPages.h"

#include <sys/mman.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#ifndef MADV_PAGEOUT
#define MADV_PAGEOUT 21
#endif

namespace {

std::size_t Hex(std::string_view s) {
  std::size_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v, 16);
  return v;
}

// "55a7-55a8 r--p 00000000 fe:00 10953067   /path": range, permissions, offset, device, inode.
bool ParseHeader(std::string_view line, PageMapping& m) {
  std::istringstream in{std::string(line)};
  std::string range, perms, offset, device;
  unsigned long inode = 0;
  if (!(in >> range >> perms >> offset >> device >> inode)) return false;
  const auto dash = range.find('-');
  if (dash == std::string::npos || perms.size() < 4) return false;
  m = PageMapping{};
  m.begin = Hex(std::string_view(range).substr(0, dash));
  m.end = Hex(std::string_view(range).substr(dash + 1));
  m.writable = perms[1] == 'w';
  m.file = inode != 0;
  return true;
}

}  // namespace

std::vector<PageMapping> ParseSmaps(std::string_view smaps) {
  std::vector<PageMapping> mappings;
  constexpr std::string_view kAnonymous = "Anonymous:";
  while (!smaps.empty()) {
    const auto eol = smaps.find('\n');
    const std::string_view line = smaps.substr(0, eol);
    smaps = eol == std::string_view::npos ? std::string_view{} : smaps.substr(eol + 1);
    PageMapping m;
    // A mapping's header starts with a hex digit; its fields start with a capital.
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        !std::isupper(static_cast<unsigned char>(line[0])) && ParseHeader(line, m)) {
      mappings.push_back(m);
    } else if (line.starts_with(kAnonymous) && !mappings.empty()) {
      std::istringstream(std::string(line.substr(kAnonymous.size()))) >>
          mappings.back().anonymousKb;
    }
  }
  return mappings;
}

bool Reclaimable(const PageMapping& m) {
  return m.file && !m.writable && m.anonymousKb == 0 && m.end > m.begin;
}

int ReleaseCleanFilePages() {
  std::ifstream in("/proc/self/smaps");
  const std::string smaps{std::istreambuf_iterator<char>(in), {}};
  int released = 0;
  // MADV_PAGEOUT never loses data: should a mapping change after it was read, its pages are
  // still read back or written out as they need. Kernels before 5.4 refuse it, and keep them.
  for (const PageMapping& m : ParseSmaps(smaps))
    if (Reclaimable(m) &&
        madvise(reinterpret_cast<void*>(m.begin), m.end - m.begin, MADV_PAGEOUT) == 0)
      ++released;
  return released;
}
