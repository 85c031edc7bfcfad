#include "bench/peers/Peers.h"

#include <filesystem>
#include <fstream>

namespace {

void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// Audacious keeps which interface and output it runs in its plugin registry; an entry with a
// stale stamp is rescanned but keeps its enabled flag. Debian builds no null output: SDL's
// dummy driver plays nothing in real time.
std::function<void(const std::string&)> Audacious(const std::string& skins,
                                                  const std::string& plain) {
  return [=](const std::string& home) {
    Write(home + "/.config/audacious/plugin-registry",
          "format 11\n"
          "output Output/sdlout.so\nstamp 0\nenabled 1\n"
          "iface General/" +
              skins +
              ".so\nstamp 0\nenabled 1\n"
              "iface General/" +
              plain + ".so\nstamp 0\nenabled 0\n");
  };
}

void Qmmp(const std::string& home) {
  Write(home + "/.qmmp/qmmprc", "[Output]\ncurrent_plugin=null\n\n[Ui]\ncurrent_plugin=skinned\n");
}

}  // namespace

// Without a card autoaudiosink falls back to its fake sink; these ranks make it so on a machine
// that has one too.
Peer Ours(const std::string& name, const std::string& binary) {
  return {.name = name,
          // Qt names the window's class after the program's file.
          .windowClass = std::filesystem::path(binary).filename(),
          .idle = {binary},
          .loaded = {binary},
          .playing = {binary},
          .env = {{"GST_PLUGIN_FEATURE_RANK",
                   "pulsesink:NONE,alsasink:NONE,pipewiresink:NONE,jackaudiosink:NONE,"
                   "oss4sink:NONE,osssink:NONE,openalsink:NONE"}},
          .ours = true};
}

std::vector<Peer> Players(const std::string& ourBinary, const std::vector<std::string>& otherBuilds,
                          const std::string& toolkitFloor, const std::string& machineFloor) {
  const std::map<std::string, std::string> sdlDummy{{"SDL_AUDIODRIVER", "dummy"}};
  // No GL on Xvfb: mpv's default output would render through llvmpipe on every core.
  const std::vector<std::string> mpv{"/usr/bin/mpv", "--force-window=yes", "--vo=x11", "--ao=null"};
  auto with = [](std::vector<std::string> argv, std::vector<std::string> more) {
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
  };
  // A floor is only ever measured loaded: its binary, in one of its modes, holding the MP3.
  auto floor = [](const std::string& name, const std::string& binary, const char* mode) {
    return Peer{.name = "floor: " + name, .loaded = {binary, mode, kMp3}, .floor = true};
  };
  std::vector<Peer> players{Ours("this player", ourBinary)};
  for (const std::string& build : otherBuilds) {
    players.push_back(Ours("this player, " + build, build));
    players.back().otherBuild = true;
  }
  std::vector<Peer> others{
      {.name = "Audacious 4.2 GTK skinned",
       .windowClass = "audacious",
       .idle = {"/usr/bin/audacious", "-G"},
       .playing = {"/usr/bin/audacious", "-G", "-p", kMp3},
       .env = sdlDummy,
       .configure = Audacious("skins", "gtkui")},
      {.name = "Audacious 4.2 Qt skinned",
       .windowClass = "audacious",
       .idle = {"/usr/bin/audacious", "-Q"},
       .playing = {"/usr/bin/audacious", "-Q", "-p", kMp3},
       .env = sdlDummy,
       .configure = Audacious("skins-qt", "qtui")},
      {.name = "Qmmp 1.6 skinned",
       .windowClass = "player",
       .idle = {"/usr/bin/qmmp"},
       .playing = {"/usr/bin/qmmp", kMp3},
       .configure = Qmmp},
      {.name = "mpv 0.35",
       .windowClass = "mpv",
       .idle = with(mpv, {"--idle=yes"}),
       .loaded = with(mpv, {"--pause", kMp3}),
       .playing = with(mpv, {kMp3})},
      {.name = kBareDecoder,
       .idle = {},
       .playing = {"/usr/bin/gst-play-1.0", "--audiosink", "fakesink sync=true", kMp3},
       .env = {{"GST_PLUGIN_FEATURE_RANK", "mpg123audiodec:MAX"}}},
      floor("Qt, the two timers alone", toolkitFloor, "timers"),
      floor("Qt, the two timers repainting the least", toolkitFloor, "boxes"),
      floor("Qt, the two timers copying on the server", toolkitFloor, "copies"),
      floor("no toolkit, the two timers alone", machineFloor, "timers"),
      floor("no toolkit, the two timers copying on the server", machineFloor, "copies"),
  };
  for (Peer& p : others) players.push_back(std::move(p));
  return players;
}
