#pragma once

#include <sys/types.h>

#include <map>
#include <string>

// What a process's pages cost at one moment, from smaps_rollup.
struct Memory {
  long rssKb = 0;
  long pssKb = 0;  // shared pages divided among the processes that map them
  // What the system cannot take back without swapping (Private_Dirty + Swap): clean file pages
  // stay in the page cache and the kernel drops them whenever it needs the room.
  long privateDirtySwapKb = 0;
};

// What /proc tells about a process at one moment.
struct ProcSample {
  double cpuSeconds = 0;  // utime + stime of every thread, those gone included
  Memory memory;
  struct Thread {
    std::string name;
    long voluntarySwitches = 0;
    double runSeconds = 0;  // on a CPU, to the nanosecond
  };
  std::map<pid_t, Thread> threads;
};

ProcSample SampleProcess(pid_t pid);

struct ThreadFigures {
  double wakeupsPerSecond = 0;
  double cpuPercent = 0;  // of one core
};

// Between two samples of one process.
struct ProcWindow {
  double cpuPercent = 0;  // of one core
  double wakeupsPerSecond = 0;
  Memory memory;  // at the end
  std::map<std::string, ThreadFigures> byThreadName;
};

// Wake-ups are voluntary context switches of the threads alive at the end; a thread that ended
// within the window takes its count, and in byThreadName its time, with it.
ProcWindow Between(const ProcSample& start, const ProcSample& end, double seconds);

// Whether the process holds path open.
bool HoldsOpen(pid_t pid, const std::string& path);
