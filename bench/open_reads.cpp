// How often one open reads each byte of a file: the back end opens a 10-second file of each type
// once under strace, and every read, pread and mapping of that file, by any thread (ours and
// GStreamer's), is summed. A mapping counts whole, as if every page of it were touched.
//   bench_open_reads            the WAV, AIFF, MP3 and MIDI fixtures
//   bench_open_reads --open F   opens F once (what strace watches)
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "playback/MediaPlayer.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

namespace {

struct Reads {
  int opens = 0;
  int calls = 0;
  unsigned long long bytes = 0;
};

// Our own readers open with O_NONBLOCK (a FIFO must not block them); GStreamer's file source
// does not.
struct Owners {
  Reads ours;
  Reads layer;
};

// strace writes a call that another thread interrupts in two lines, "<unfinished ...>" and then
// "<... read resumed>"; joined again here, by thread.
std::vector<std::string> Calls(const std::string& log) {
  std::ifstream in(log);
  std::map<std::string, std::string> pending;
  std::vector<std::string> calls;
  for (std::string line; std::getline(in, line);) {
    const std::string pid = line.substr(0, line.find(' '));
    // strace pads the thread's id to a column of its own.
    const std::size_t start = line.find_first_not_of(' ', pid.size());
    if (start == std::string::npos) continue;
    const std::string call = line.substr(start);
    if (const std::size_t cut = call.find(" <unfinished ...>"); cut != std::string::npos) {
      pending[pid] = call.substr(0, cut);
    } else if (call.rfind("<... ", 0) == 0) {
      const std::size_t rest = call.find("resumed>");
      if (rest != std::string::npos) calls.push_back(pending[pid] + call.substr(rest + 8));
    } else {
      calls.push_back(call);
    }
  }
  return calls;
}

long long Result(const std::string& call) {
  const std::size_t at = call.rfind(") = ");
  return at == std::string::npos ? -1 : std::atoll(call.c_str() + at + 4);
}

// Each descriptor is spelt with its path (strace -y): read(7</tmp/x.wav>, ""..., 4096) = 4096.
Owners Count(const std::string& log, const std::string& path) {
  const std::string named = "</" + path.substr(1) + ">";
  std::map<long long, bool> ours;  // the open descriptors of the file, and who opened them
  Owners owners;
  for (const std::string& call : Calls(log)) {
    if (call.rfind("openat(", 0) == 0) {
      if (call.find("\"" + path + "\"") == std::string::npos) continue;
      const long long fd = Result(call);
      if (fd < 0) continue;
      const bool mine = call.find("O_NONBLOCK") != std::string::npos;
      ours[fd] = mine;
      ++(mine ? owners.ours : owners.layer).opens;
      continue;
    }
    const std::size_t open = call.find('(');
    if (open == std::string::npos || call.find(named) == std::string::npos) continue;
    const std::string name = call.substr(0, open);
    long long bytes = 0;
    long long fd = -1;
    if (name == "mmap") {
      // mmap(NULL, LENGTH, PROT, FLAGS, FD</path>, OFFSET): counted whole.
      if (Result(call) == -1) continue;
      bytes = std::atoll(call.c_str() + call.find(", ") + 2);
      fd = std::atoll(call.c_str() + call.rfind(", ", call.find(named)) + 2);
    } else if (name == "read" || name == "pread64") {
      bytes = Result(call);
      fd = std::atoll(call.c_str() + open + 1);
    } else {
      continue;
    }
    if (bytes <= 0) continue;
    Reads& reads = ours.count(fd) && ours[fd] ? owners.ours : owners.layer;
    ++reads.calls;
    reads.bytes += static_cast<unsigned long long>(bytes);
  }
  return owners;
}

int OpenOnce(const char* path) {
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = path;
  player.Open();
  const int length = player.TrackLength(1);
  player.Close();
  return length > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--open") == 0) return OpenOnce(argv[2]);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  TempDir dir;
  std::printf("%-16s %9s | %-28s | %-28s\n", "", "", "our readers", "GStreamer");
  std::printf("%-16s %9s | %5s %6s %6s %8s | %5s %6s %6s %8s\n", "type", "bytes", "opens", "reads",
              "MB", "per byte", "opens", "reads", "MB", "per byte");
  for (const char* type : {"wav", "aif", "mp3_vbr_no_xing", "mid"}) {
    const std::string file =
        MakeFixture(type, dir.Path(), 10, std::string("medium") + MediaTypeNamed(type).extension);
    const std::string log = dir.File(std::string(type) + ".strace");
    // The first open loads GStreamer's registry; only the second is counted.
    OpenOnce(file.c_str());
    if (!RunTool({"strace", "-f", "-qq", "-y", "-s", "0", "-e", "trace=openat,read,pread64,mmap",
                  "-o", log, self, "--open", file})) {
      std::printf("%-16s the open failed under strace\n", type);
      continue;
    }
    struct stat st {};
    stat(file.c_str(), &st);
    const Owners owners = Count(log, file);
    const double size = st.st_size > 0 ? static_cast<double>(st.st_size) : 1.0;
    std::printf("%-16s %9lld", type, static_cast<long long>(st.st_size));
    for (const Reads& r : {owners.ours, owners.layer})
      std::printf(" | %5d %6d %6.2f %8.2f", r.opens, r.calls, r.bytes / 1e6, r.bytes / size);
    std::printf("\n");
  }
}
