#pragma once

#include <string>

// Why a path cannot be handed to the media layer, or "" when it names a regular file that this
// process can read. GStreamer's file source blocks forever opening a FIFO without a writer, and
// reads a device node without end, so only regular files get that far. The texts follow
// GStreamer's own where it has one for the same failure.
std::string LocalFileProblem(const std::string& path);
