#include "forms/ResidentPages.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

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

namespace {

using Spans = std::vector<std::pair<std::size_t, std::size_t>>;

struct LoadedObject {
  std::string name;  // empty for the program itself
  Spans segments;
};

std::vector<LoadedObject> LoadedObjects() {
  std::vector<LoadedObject> objects;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        LoadedObject o{info->dlpi_name ? info->dlpi_name : "", {}};
        for (int i = 0; i < info->dlpi_phnum; ++i)
          if (info->dlpi_phdr[i].p_type == PT_LOAD) {
            const std::size_t begin = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
            o.segments.emplace_back(begin, begin + info->dlpi_phdr[i].p_memsz);
          }
        static_cast<std::vector<LoadedObject>*>(out)->push_back(std::move(o));
        return 0;
      },
      &objects);
  return objects;
}

// The segments of the program and of every library loaded now, each made never to be unloaded
// first, so that what is found at those addresses stays there. (dlopen is called outside the
// loader's walk, whose lock it must not take inside.)
Spans PinnedSegments() {
  std::vector<std::string> pinned{""};
  for (const LoadedObject& o : LoadedObjects())
    if (!o.name.empty())
      if (void* handle = dlopen(o.name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
        dlclose(handle);
        pinned.push_back(o.name);
      }
  Spans spans;
  for (const LoadedObject& o : LoadedObjects())
    if (std::find(pinned.begin(), pinned.end(), o.name) != pinned.end())
      spans.insert(spans.end(), o.segments.begin(), o.segments.end());
  return spans;
}

bool Within(const PageMapping& m, const Spans& spans) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (const auto& [begin, end] : spans)
    if (m.begin >= (begin & ~(page - 1)) && m.end <= ((end + page - 1) & ~(page - 1))) return true;
  return false;
}

}  // namespace

int ReleaseCleanLibraryPages() {
  const Spans libraries = PinnedSegments();
  std::ifstream in("/proc/self/smaps");
  const std::string smaps{std::istreambuf_iterator<char>(in), {}};
  int released = 0;
  // Only a pinned library's read-only segment is sure to hold the same file pages until the
  // program ends; any other mapping's owner may unmap it at any moment and the range be reused,
  // where dropping pages would lose data. The pages stay in the page cache: touched again, they
  // come back without a read from disk.
  for (const PageMapping& m : ParseSmaps(smaps))
    if (Reclaimable(m) && Within(m, libraries) &&
        madvise(reinterpret_cast<void*>(m.begin), m.end - m.begin, MADV_DONTNEED) == 0)
      ++released;
  return released;
}
