// A read-only mirror of a folder whose reads the test can make stall or fail, as a hung network
// share or a disk going bad would.
//   faulty_fs SOURCE MOUNTPOINT
// Says "mounted" on descriptor 3 once the mount is there. Commands are lines written to the file
// .control at the mount's root:
//   stall NAME OFFSET      reads of NAME that reach OFFSET wait until "recover"
//   stall NAME OFFSET MS   each such read waits MS milliseconds, then goes on
//   fail NAME OFFSET       reads of NAME end at OFFSET; reads from OFFSET on fail with EIO
//   fail NAME OFFSET LEN   the same for the LEN bytes from OFFSET only, as a bad sector: reads
//                          wholly past them go on
//   recover                every rule is dropped and waiting reads go on
// Reading .control gives "waiting N" (reads waiting now) and "failed N" (reads failed so far).
// A waiting read whose reader is killed ends with EINTR.
#define FUSE_USE_VERSION 312
#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

namespace {

constexpr const char* kControl = "/.control";

struct Rule {
  enum Kind { Stall, Fail } kind = Stall;
  off_t offset = 0;
  long long waitMs = -1;  // a stall's wait; -1 until "recover"
  off_t failEnd = -1;     // where a failing span ends; -1: at no end
};

struct Disk {
  std::string source;
  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, Rule> rules;  // by path from the root, "/name"
  unsigned long long generation = 0;  // counts "recover"s, so that a waiting read sees one
  int waiting = 0;
  int failed = 0;
  std::string pendingCommand;  // a line written in pieces
};

Disk& TheDisk() {
  return *static_cast<Disk*>(fuse_get_context()->private_data);
}

std::string Source(const char* path) {
  return TheDisk().source + path;
}

void Run(Disk& disk, const std::string& line) {
  std::istringstream words(line);
  std::string verb, name;
  words >> verb;
  if (verb == "recover") {
    disk.rules.clear();
    ++disk.generation;
    disk.changed.notify_all();
    return;
  }
  Rule rule;
  words >> name >> rule.offset;
  if (name.empty() || words.fail()) return;
  if (verb == "fail") {
    rule.kind = Rule::Fail;
    long long length;
    if (words >> length) rule.failEnd = rule.offset + static_cast<off_t>(length);
  } else if (verb == "stall") {
    long long ms;
    if (words >> ms) rule.waitMs = ms;
  } else {
    return;
  }
  disk.rules[name[0] == '/' ? name : "/" + name] = rule;
}

void* Init(fuse_conn_info*, fuse_config* config) {
  // A killed reader's interrupt reaches the read that keeps it waiting.
  config->intr = 1;
  return fuse_get_context()->private_data;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info*) {
  if (std::strcmp(path, kControl) == 0) {
    *st = {};
    st->st_mode = S_IFREG | 0666;
    st->st_nlink = 1;
    return 0;
  }
  return lstat(Source(path).c_str(), st) == 0 ? 0 : -errno;
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
  DIR* dir = opendir(Source(path).c_str());
  if (!dir) return -errno;
  while (dirent* entry = readdir(dir))
    fill(buffer, entry->d_name, nullptr, 0, fuse_fill_dir_flags{});
  closedir(dir);
  return 0;
}

int Open(const char* path, fuse_file_info* fi) {
  // Every read reaches this program, so that a rule meets the read at its own offset and not a
  // page the kernel read ahead or kept.
  fi->direct_io = 1;
  if (std::strcmp(path, kControl) == 0) {
    fi->fh = 0;
    return 0;
  }
  if ((fi->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
  const int fd = open(Source(path).c_str(), O_RDONLY);
  if (fd < 0) return -errno;
  fi->fh = static_cast<uint64_t>(fd) + 1;
  return 0;
}

int Release(const char*, fuse_file_info* fi) {
  if (fi->fh) close(static_cast<int>(fi->fh - 1));
  return 0;
}

int Truncate(const char* path, off_t, fuse_file_info*) {
  return std::strcmp(path, kControl) == 0 ? 0 : -EROFS;
}

int ReadControl(Disk& disk, char* buffer, size_t size, off_t offset) {
  std::string status;
  {
    std::lock_guard lock(disk.mutex);
    status = "waiting " + std::to_string(disk.waiting) + "\nfailed " + std::to_string(disk.failed) +
             "\n";
  }
  if (offset >= static_cast<off_t>(status.size())) return 0;
  const size_t n = std::min(size, status.size() - static_cast<size_t>(offset));
  std::memcpy(buffer, status.data() + offset, n);
  return static_cast<int>(n);
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
  Disk& disk = TheDisk();
  if (fi->fh == 0) return ReadControl(disk, buffer, size, offset);
  {
    std::unique_lock lock(disk.mutex);
    const auto found = disk.rules.find(path);
    const bool pastFailing = found != disk.rules.end() && found->second.kind == Rule::Fail &&
                             found->second.failEnd >= 0 && offset >= found->second.failEnd;
    if (found != disk.rules.end() && !pastFailing &&
        offset + static_cast<off_t>(size) > found->second.offset) {
      const Rule rule = found->second;
      if (rule.kind == Rule::Fail) {
        if (offset >= rule.offset) {
          ++disk.failed;
          return -EIO;
        }
        size = static_cast<size_t>(rule.offset - offset);
      } else {
        ++disk.waiting;
        const auto generation = disk.generation;
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(rule.waitMs < 0 ? 0 : rule.waitMs);
        // A reader that is killed meanwhile is let go, as a hung NFS share lets go of a killed
        // process: the kernel waits for this answer before the process can end.
        bool interrupted = false;
        while (disk.generation == generation &&
               !(rule.waitMs >= 0 && std::chrono::steady_clock::now() >= until)) {
          if ((interrupted = fuse_interrupted())) break;
          disk.changed.wait_for(lock, std::chrono::milliseconds(20));
        }
        --disk.waiting;
        if (interrupted) return -EINTR;
      }
    }
  }
  const ssize_t n = pread(static_cast<int>(fi->fh - 1), buffer, size, offset);
  return n < 0 ? -errno : static_cast<int>(n);
}

int Write(const char* path, const char* data, size_t size, off_t, fuse_file_info*) {
  if (std::strcmp(path, kControl) != 0) return -EROFS;
  Disk& disk = TheDisk();
  std::lock_guard lock(disk.mutex);
  disk.pendingCommand.append(data, size);
  for (auto end = disk.pendingCommand.find('\n'); end != std::string::npos;
       end = disk.pendingCommand.find('\n')) {
    Run(disk, disk.pendingCommand.substr(0, end));
    disk.pendingCommand.erase(0, end + 1);
  }
  return static_cast<int>(size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: faulty_fs SOURCE MOUNTPOINT\n");
    return 2;
  }
  Disk disk;
  disk.source = argv[1];

  // The library tells a waiting read of its interrupt by SIGUSR1, and installs no handler for it
  // when interrupts are switched on in Init; the read sees fuse_interrupted() as it waits.
  struct sigaction ignore {};
  ignore.sa_handler = [](int) {};
  sigaction(SIGUSR1, &ignore, nullptr);

  fuse_operations ops{};
  ops.init = Init;
  ops.getattr = GetAttr;
  ops.readdir = ReadDir;
  ops.open = Open;
  ops.release = Release;
  ops.truncate = Truncate;
  ops.read = Read;
  ops.write = Write;

  // auto_unmount: the mount goes with this process, even when the test is killed.
  char* fuseArgs[] = {argv[0], const_cast<char*>("-o"),
                      const_cast<char*>("auto_unmount,default_permissions,fsname=faulty_fs")};
  fuse_args args = FUSE_ARGS_INIT(3, fuseArgs);
  fuse* fs = fuse_new(&args, &ops, sizeof ops, &disk);
  if (!fs) return 1;
  if (fuse_mount(fs, argv[2]) != 0) {
    fuse_destroy(fs);
    return 1;
  }
  if (write(3, "mounted\n", 8) == 8) close(3);
  fuse_loop_config* config = fuse_loop_cfg_create();
  // Stalled reads each hold a thread; commands and other reads must still find one.
  fuse_loop_cfg_set_max_threads(config, 64);
  const int result = fuse_loop_mt(fs, config);
  fuse_loop_cfg_destroy(config);
  fuse_unmount(fs);
  fuse_destroy(fs);
  return result == 0 ? 0 : 1;
}
