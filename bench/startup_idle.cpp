// How fast the player's window comes up, and what the player costs while it sits idle with its
// animation running. Each run uses an Xvfb of its own, without a window manager.
// Usage: bench_startup_idle [starts] [idle seconds]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 421;
constexpr int kHeight = 129;

// utime + stime of a process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);
    if (i == 15) break;
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long RssKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Until the skin is on the screen: the idle face's red eyes are drawn.
bool WaitForSkin(XServer& x, Window w, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    const auto rgb = x.Grab(w, kWidth, kHeight);
    if (!rgb.empty()) {
      const std::size_t i = (67 * kWidth + 200) * 3;
      if (rgb[i] > rgb[i + 1] + 40 && rgb[i] > rgb[i + 2] + 40) return true;
    }
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::atoi(argv[1]) : 10;
  const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 30;
  XServer x;
  const auto env =
      EnvironmentWith({{"DISPLAY", x.Name()}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});

  std::vector<double> ms;
  for (int i = 0; i < starts; ++i) {
    const auto t0 = Clock::now();
    ChildProcess player({TORVEL_BINARY}, env);
    const auto window = x.WaitForWindow("ТОРВЕЛЬ", 20s);
    if (!window || !WaitForSkin(x, *window, Clock::now() + 20s)) {
      std::fprintf(stderr, "the window did not appear\n");
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    x.RequestClose(*window);
    player.WaitExit(10s);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("start to skin on screen, %d starts: median %.0f ms, best %.0f ms, worst %.0f ms\n",
              starts, ms[ms.size() / 2], ms.front(), ms.back());

  ChildProcess player({TORVEL_BINARY}, env);
  const auto window = x.WaitForWindow("ТОРВЕЛЬ", 20s);
  if (!window) return 1;
  std::this_thread::sleep_for(2s);
  const double cpu = CpuSeconds(player.Pid());
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  const double used = CpuSeconds(player.Pid()) - cpu;
  std::printf(
      "idle with the animation running, %d s: %.3f s CPU = %.2f %% of one core; RSS %ld kB\n",
      idleSeconds, used, 100.0 * used / idleSeconds, RssKb(player.Pid()));
  x.RequestClose(*window);
  return player.WaitExit(10s) == 0 ? 0 : 1;
}
