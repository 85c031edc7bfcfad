#pragma once

#include <string>

// Every text the media device can show, in one place: the device's own, and those of the media
// layer where GStreamer has none of its own for the failure (or has one we follow). The tests read
// them from here.

// The device, asked to act with nothing open.
inline constexpr const char* kNoDeviceOpen = "No MCI device open";
// A failure that came without words of its own.
inline constexpr const char* kUnknownErrorCode = "Unknown error code";

// The path checked before the media layer gets it.
inline constexpr const char* kResourceNotFound = "Resource not found.";
// A missing path holding U+FFFD: the desktop could not hand back the file's own name.
inline constexpr const char* kUnreadableName =
    "The file's name cannot be read: it is not valid UTF-8.";
std::string CannotReadText(const std::string& path);
std::string IsDirectoryText(const std::string& path);
std::string NotRegularFileText(const std::string& path);

// Our own read of the medium failed (a disk going bad, a medium pulled): in the media layer's words
// for the same fault.
inline constexpr const char* kReadFailed = "Could not read from resource.";

// What the file is refused for.
inline constexpr const char* kRedirectRefused =
    "The file only refers to another file, which is not played: open that file itself.";
inline constexpr const char* kForeignSource =
    "Only local files are played; the file refers to another resource.";
inline constexpr const char* kTooManyTags = "The file holds more tags than a media file has.";
inline constexpr const char* kMidiPastEnd =
    "The MIDI file is damaged: its lengths run past its end.";
inline constexpr const char* kMidiEndless =
    "The MIDI file is damaged: it holds an event whose length cannot be known.";
inline constexpr const char* kMissingPlugin = "Your GStreamer installation is missing a plug-in.";

// An open given up: it went on longer than the ceiling, or nothing moved for the stall limit.
std::string TooLongText(long long seconds);
std::string StalledText(long long seconds);
