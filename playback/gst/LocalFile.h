#pragma once

#include <string>

#include "playback/MediaBackend.h"

// Whether a path may be handed to GStreamer: success when it names a regular file that this
// process can read, else why not (playback/DeviceWords.h). GStreamer's file source blocks forever
// opening a FIFO without a writer, and reads a device node without end, so only regular files get
// that far. The texts follow GStreamer's own where it has one for the same failure.
OpenResult CheckLocalFile(const std::string& path);
