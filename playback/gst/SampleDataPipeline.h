#pragma once

#include <string>

#include "playback/formats/SampleLayout.h"
#include "playback/gst/GstBackendOptions.h"
#include "playback/gst/GstHandles.h"

// A pipeline that plays a file's samples from where its header puts them, past GStreamer's own
// parser for the container: for a WAV's data chunk too long for it, or an AIFF cut short, which
// libav's demuxer never ends. Seekable, with the exact length. Null when an element is missing.
ElementPtr MakeSampleDataPipeline(const std::string& path, const SampleLayout& layout,
                                  const GstBackendOptions& options);
