#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// Stands for the MP3 in a peer's command line.
inline const std::string kMp3 = "{mp3}";
// The peer that only decodes and plays: what playing is held to.
inline constexpr const char* kBareDecoder = "gst-play-1.0";

// One player of the comparison and how to run it. Every player gets a home of its own, empty
// but for what configure writes, and no sound server or sound card to find.
struct Peer {
  std::string name = {};
  // WM_CLASS instance or class of its main window; empty when it has none.
  std::string windowClass = {};
  // Command lines, the program by its full path; empty when it has no such state.
  std::vector<std::string> idle = {};
  std::vector<std::string> loaded = {};  // holding the file open, not playing
  std::vector<std::string> playing = {};
  std::map<std::string, std::string> env = {};
  std::function<void(const std::string& home)> configure = {};
  // Ours: started idle, then given the file through its open dialog and its play button.
  bool ours = false;
  // Not a player but a floor to read ours against: never the best peer.
  bool floor = false;
  // Another build of ours, driven as ours and read beside it: never the best peer.
  bool otherBuild = false;
};

// The floors come from two binaries: one with Qt, one with no toolkit at all. Each of
// otherBuilds follows ours under its path.
std::vector<Peer> Players(const std::string& ourBinary, const std::vector<std::string>& otherBuilds,
                          const std::string& toolkitFloor, const std::string& machineFloor);
