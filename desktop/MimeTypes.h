#pragma once

#include <array>

// The desktop's MIME types of the files the open dialog offers, as the desktop entry declares
// them; what a file manager offers to open with the player.
inline constexpr std::array<const char*, 19> kMediaMimeTypes = {
    "audio/midi",
    "video/mpeg",
    "audio/mp2",
    "audio/mpeg",
    "audio/ogg",
    "video/ogg",
    "audio/x-vorbis+ogg",
    "audio/x-flac+ogg",
    "audio/x-speex+ogg",
    "video/x-theora+ogg",
    "video/x-ogm+ogg",
    "audio/x-wav",
    "audio/basic",
    "audio/x-aiff",
    "audio/x-aifc",
    "audio/x-ms-wma",
    "application/vnd.ms-asf",
    "video/x-ms-wmv",
    "video/x-msvideo",
};
