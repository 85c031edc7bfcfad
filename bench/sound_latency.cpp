// From a play or a resume to the first sound at the sink's monitor, over a PulseAudio and a
// PipeWire server of the benchmark's own: this player's play button after the file sat loaded
// 0.2 s, 2 s and 10 s, its pause button resuming after as long a pause and its play button after
// as long a stop; a new paplay stream, Audacious's play command and mpv's resume, in one
// interleaved run.
//   bench_sound [rounds] [--binary PATH]
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/Stopwatch.h"
#include "tests/e2e/Process.h"
#include "tests/e2e/SoundServer.h"
#include "tests/e2e/XServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WriteFile.h"
#include "ui/Layout.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kPatience = 2min;
const std::vector<double> kHolds = {0.2, 2, 10};  // seconds loaded or paused before the command

struct Session {
  SoundServerKind kind;
  std::unique_ptr<SoundServer> server;
  std::unique_ptr<SinkMonitor> monitor;
};

bool HasStream(const SoundServer& server) {
  const auto listed = server.Pactl({"list", "short", "sink-inputs"});
  return listed && !listed->empty();
}

// Milliseconds from `at` to the first sound after it; nullopt when none came.
std::optional<double> SoundFrom(Session& s, Clock::time_point at) {
  const auto sound = s.monitor->SoundAfter(at, 30s);
  if (!sound) return std::nullopt;
  return std::chrono::duration<double, std::milli>(*sound - at).count();
}

void Hold(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Until the sink is quiet again, so that the next figure starts from silence.
void Quiet(Session& s) {
  WaitUntil([&] { return !HasStream(*s.server); }, kPatience);
  std::this_thread::sleep_for(300ms);
}

struct Ours {
  std::string binary;
  XServer& x;

  std::unique_ptr<ChildProcess> Start(Session& s, const std::string& file, Window& window) {
    auto player = std::make_unique<ChildProcess>(
        std::vector<std::string>{binary, file},
        s.server->ClientEnvironment(
            {{"DISPLAY", x.Name()}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}));
    window = x.WaitForWindow("ТОРВЕЛЬ", kPatience).value_or(0);
    WaitUntil([&] { return HasStream(*s.server); }, kPatience);
    return player;
  }
  void Click(Window w, const layout::Box& b) {
    x.Click(w, b.left + b.width / 2, b.top + b.height / 2);
  }
  void End(Window w, ChildProcess& player) {
    Click(w, layout::kExitButton);
    player.WaitExit(kPatience);
  }

  std::optional<double> Play(Session& s, const std::string& file, double hold) {
    Window w = 0;
    auto player = Start(s, file, w);
    Hold(hold);
    const auto at = Clock::now();
    Click(w, layout::kPlayButton);
    const auto ms = SoundFrom(s, at);
    End(w, *player);
    return ms;
  }
  // After 1 s of playing: the button that ends the wait, the one that starts it again.
  std::optional<double> Again(Session& s, const std::string& file, double hold,
                              const layout::Box& wait, const layout::Box& again) {
    Window w = 0;
    auto player = Start(s, file, w);
    Click(w, layout::kPlayButton);
    SoundFrom(s, Clock::now());
    std::this_thread::sleep_for(1s);
    Click(w, wait);
    Hold(hold);
    const auto at = Clock::now();
    Click(w, again);
    const auto ms = SoundFrom(s, at);
    End(w, *player);
    return ms;
  }
};

std::optional<double> Paplay(Session& s, const std::string& file) {
  const auto at = Clock::now();
  ChildProcess player({"/usr/bin/paplay", file}, s.server->ClientEnvironment());
  const auto ms = SoundFrom(s, at);
  return ms;
}

// Audacious without its window holds the file in its playlist; audtool tells it to play.
std::optional<double> Audacious(Session& s, const std::string& file, double hold) {
  TempDir home("bench-audacious");
  const auto env = s.server->ClientEnvironment({{"HOME", home.Path()}, {"DISPLAY", ""}});
  ChildProcess player({"/usr/bin/audacious", "-H", "-e", file}, env);
  const auto tool = [&](const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/usr/bin/audtool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ChildProcess(argv, env).WaitExit(kPatience) == 0;
  };
  if (!WaitUntil([&] { return tool({"playlist-length"}); }, kPatience)) return std::nullopt;
  Hold(hold);
  const auto at = Clock::now();
  tool({"playback-play"});
  const auto ms = SoundFrom(s, at);
  tool({"shutdown"});
  player.WaitExit(kPatience);
  return ms;
}

bool SendLine(const std::string& socketPath, const std::string& line) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  const bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(fd);
  return sent;
}

// mpv started paused holds the file with its stream open; its IPC socket resumes it.
std::optional<double> Mpv(Session& s, const std::string& file, double hold) {
  TempDir home("bench-mpv");
  const std::string ipc = home.File("ipc");
  ChildProcess player({"/usr/bin/mpv", "--no-config", "--no-video", "--pause", "--ao=pulse",
                       "--input-ipc-server=" + ipc, file},
                      s.server->ClientEnvironment({{"HOME", home.Path()}, {"DISPLAY", ""}}));
  if (!WaitUntil([&] { return HasStream(*s.server) && SendLine(ipc, "\n"); }, kPatience))
    return std::nullopt;
  Hold(hold);
  const auto at = Clock::now();
  SendLine(ipc, "{\"command\":[\"set_property\",\"pause\",false]}\n");
  const auto ms = SoundFrom(s, at);
  SendLine(ipc, "{\"command\":[\"quit\"]}\n");
  player.WaitExit(kPatience);
  return ms;
}

std::string Cell(const std::vector<double>& figures) {
  if (figures.empty()) return "—";
  const auto [least, most] = std::minmax_element(figures.begin(), figures.end());
  char text[64];
  std::snprintf(text, sizeof text, "%.0f (%.0f–%.0f)", Median(figures), *least, *most);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  std::string binary = TORVEL_BINARY;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--binary") == 0 && i + 1 < argc)
      binary = argv[++i];
    else
      rounds = std::atoi(argv[i]);
  }
  TempDir media("bench-sound");
  const std::string file = media.File("tone.wav");
  WriteFile(file, WavBytes(30));

  XServer x;
  Ours ours{binary, x};
  std::vector<Session> sessions;
  for (SoundServerKind kind : {SoundServerKind::PulseAudio, SoundServerKind::PipeWire}) {
    Session s{kind, std::make_unique<SoundServer>(kind), nullptr};
    s.monitor = std::make_unique<SinkMonitor>(*s.server);
    sessions.push_back(std::move(s));
  }
  std::this_thread::sleep_for(2500ms);  // the idle null sinks' first blocks drain

  // figures[server][row][hold]
  std::map<int, std::map<std::string, std::map<double, std::vector<double>>>> figures;
  const std::vector<std::string> rows = {"ТВЛ play",       "ТВЛ pause-resume",
                                         "ТВЛ stop-play",  "paplay (new stream)",
                                         "Audacious play", "mpv resume"};
  for (int round = 0; round < rounds; ++round) {
    for (double hold : kHolds) {
      for (std::size_t i = 0; i < sessions.size(); ++i) {
        Session& s = sessions[i];
        const auto note = [&](const std::string& row, std::optional<double> ms) {
          if (ms) figures[i][row][hold].push_back(*ms);
          std::fprintf(stderr, "round %d %s %.1f s %s: %s\n", round + 1,
                       s.kind == SoundServerKind::PulseAudio ? "PulseAudio" : "PipeWire", hold,
                       row.c_str(), ms ? std::to_string(*ms).c_str() : "no sound");
          Quiet(s);
        };
        note(rows[0], ours.Play(s, file, hold));
        note(rows[1], ours.Again(s, file, hold, layout::kPauseButton, layout::kPauseButton));
        note(rows[2], ours.Again(s, file, hold, layout::kStopButton, layout::kPlayButton));
        note(rows[3], Paplay(s, file));
        note(rows[4], Audacious(s, file, hold));
        note(rows[5], Mpv(s, file, hold));
      }
    }
  }

  std::printf(
      "ms from the command to the first sound at the sink's monitor: median (least–most) "
      "of %d rounds\n\n",
      rounds);
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    std::printf("%s\n\n| | after 0.2 s | after 2 s | after 10 s |\n|---|---|---|---|\n",
                sessions[i].kind == SoundServerKind::PulseAudio
                    ? "PulseAudio 16.1"
                    : "PipeWire 0.3.65 (pipewire-pulse)");
    for (const auto& row : rows) {
      std::printf("| %s |", row.c_str());
      for (double hold : kHolds) std::printf(" %s |", Cell(figures[i][row][hold]).c_str());
      std::printf("\n");
    }
    std::printf("\n");
  }
}
