#pragma once

#include <gst/gst.h>

#include <string>

struct PrerollResult {
  bool ok = false;
  std::string error;  // GStreamer's own words; empty when it gave none
};

// Brings a pipeline to PAUSED and waits until it holds its first data, at most timeout, so that
// an open is synchronous but bounded.
PrerollResult Preroll(GstElement* pipeline, GstClockTime timeout);
