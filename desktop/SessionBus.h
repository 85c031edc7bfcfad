#pragma once

#include <optional>
#include <string>

// The player's names on the session bus.
inline constexpr const char* kMprisService = "org.mpris.MediaPlayer2.torvel";
inline constexpr const char* kMprisPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kMprisRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kMprisPlayerInterface = "org.mpris.MediaPlayer2.Player";

// When a player already owns the name on this session: sends it the file, if any, and asks it to
// raise its window, without waiting for it to answer, and returns true, so that one window stays.
// False without a bus or without another player.
bool HandOverToRunningPlayer(const std::optional<std::string>& file);
