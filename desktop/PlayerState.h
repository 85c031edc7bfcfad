#pragma once

#include <cstdint>
#include <string>

class TForm1;

// What the desktop's media controls show of the player: the eyes' state and the medium open.
struct PlayerState {
  std::string status = "Stopped";  // idle and loaded: "Stopped", then "Playing" or "Paused"
  bool canPlay = false;            // play or resume does something: a medium is loaded
  bool canPause = false;           // pause does something: a medium is in play
  bool hasTrack = false;           // a device is open; the three below describe its file
  std::string path;
  std::string title;
  std::int64_t lengthUs = 0;

  bool operator==(const PlayerState&) const = default;
};

PlayerState StateOf(const TForm1& form);

// The position the progress bar shows, in microseconds; 0 with no medium open.
std::int64_t PositionUsOf(const TForm1& form);
