#pragma once

#include <string>

#include "playback/gst/GstBackendOptions.h"
#include "playback/gst/GstHandles.h"
#include "playback/gst/WavLayout.h"

// A pipeline that plays a WAV's samples from where its header puts them, past GStreamer's own WAV
// parser: for data chunks too long for it. Seekable, with the exact length. Null when an element
// is missing.
ElementPtr MakeWavDataPipeline(const std::string& path, const WavLayout& layout,
                               const GstBackendOptions& options);
