#pragma once

#include <gst/gst.h>

#include <string>

#include "playback/gst/Patience.h"

struct PrerollResult {
  bool ok = false;
  std::string error;  // GStreamer's own words, or why the wait was given up
};

// Brings a pipeline to PAUSED and waits until it holds its first data, so that an open is
// synchronous; gives up when the pipeline stops making progress. Every bus message counts as
// progress, besides what the meter is told by the streaming threads.
PrerollResult Preroll(GstElement* pipeline, ProgressMeter& meter, const Patience& patience);

// Waits for a state change under way (a pause, a seek) to settle; false when it failed or stalled.
bool Settle(GstElement* pipeline, const ProgressMeter& meter, const Patience& patience);
