#include "bench/peers/ProcStats.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Proc(pid_t pid) {
  return "/proc/" + std::to_string(pid);
}

double CpuSeconds(const std::string& dir) {
  std::ifstream in(dir + "/stat");
  std::string line;
  std::getline(in, line);
  const auto paren = line.rfind(')');
  if (paren == std::string::npos) return 0;
  // The name may hold spaces; fields count from the state, which is field 3.
  std::istringstream fields(line.substr(paren + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long Field(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return 0;
}

long StatusField(const std::string& dir, const std::string& key) {
  return Field(dir + "/status", key);
}

Memory MemoryOf(const std::string& dir) {
  const std::string rollup = dir + "/smaps_rollup";
  return {Field(rollup, "Rss:"), Field(rollup, "Pss:"),
          Field(rollup, "Private_Dirty:") + Field(rollup, "Swap:")};
}

double RunSeconds(const std::string& dir) {
  std::ifstream in(dir + "/schedstat");
  double nanoseconds = 0;
  in >> nanoseconds;
  return nanoseconds / 1e9;
}

std::string Comm(const std::string& dir) {
  std::ifstream in(dir + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

}  // namespace

ProcSample SampleProcess(pid_t pid) {
  const std::string dir = Proc(pid);
  ProcSample sample;
  sample.cpuSeconds = CpuSeconds(dir);
  sample.memory = MemoryOf(dir);
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(dir + "/task", error)) {
    const std::string t = task.path().string();
    sample.threads[std::atoi(task.path().filename().c_str())] = {
        Comm(t), StatusField(t, "voluntary_ctxt_switches:"), RunSeconds(t)};
  }
  return sample;
}

ProcWindow Between(const ProcSample& start, const ProcSample& end, double seconds) {
  ProcWindow window;
  window.cpuPercent = 100.0 * (end.cpuSeconds - start.cpuSeconds) / seconds;
  window.memory = end.memory;
  for (const auto& [tid, thread] : end.threads) {
    const auto before = start.threads.find(tid);
    const bool known = before != start.threads.end();
    const double rate =
        (thread.voluntarySwitches - (known ? before->second.voluntarySwitches : 0)) / seconds;
    window.wakeupsPerSecond += rate;
    ThreadFigures& named = window.byThreadName[thread.name];
    named.wakeupsPerSecond += rate;
    named.cpuPercent +=
        100.0 * (thread.runSeconds - (known ? before->second.runSeconds : 0)) / seconds;
  }
  return window;
}

bool HoldsOpen(pid_t pid, const std::string& path) {
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator(Proc(pid) + "/fd", error)) {
    std::error_code unreadable;
    if (std::filesystem::read_symlink(fd.path(), unreadable) == path) return true;
  }
  return false;
}
