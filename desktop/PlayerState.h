#pragma once

#include <cstdint>
#include <string>

class TForm1;

// What the desktop's media controls show of the player: the eyes' state and the medium open.
struct PlayerState {
  std::string status = "Stopped";  // idle and loaded: "Stopped", then "Playing" or "Paused"
  bool canPlay = false;            // play or resume does something: a medium is loaded
  bool canPause = false;           // pause does something: a medium is in play
  bool hasTrack = false;           // a device is open; the rest describes its file
  std::string path;
  std::string title;  // the tags' title, or the file's name where they have none
  std::string artist;
  std::string album;
  std::int32_t track = 0;  // 0 when the tags give no number
  std::int64_t lengthUs = 0;
  // The device's jumps so far (back, forward, restart, rewinds): a change is a jump to tell.
  std::uint64_t jumps = 0;

  bool operator==(const PlayerState&) const = default;
};

PlayerState StateOf(const TForm1& form);

// The position the progress bar shows, in microseconds; 0 with no medium open.
std::int64_t PositionUsOf(const TForm1& form);

// Where the medium stands now, asked of the device, in microseconds: only once no handler is
// under way, where the device is no handler's.
std::int64_t DevicePositionUsOf(const TForm1& form);
