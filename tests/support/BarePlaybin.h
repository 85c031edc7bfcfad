#pragma once

#include <gst/gst.h>

#include <string>

// playbin as GStreamer gives it, with fake sinks that keep real time and nothing of ours around
// it: the yardstick that the back end's memory and CPU use are measured against.
class BarePlaybin {
 public:
  explicit BarePlaybin(const std::string& path);
  ~BarePlaybin();
  BarePlaybin(const BarePlaybin&) = delete;
  BarePlaybin& operator=(const BarePlaybin&) = delete;

  bool Preroll();
  void Play();
  // Asks where playback stands, as a player's progress display would; -1 when unknown.
  gint64 Position();
  // Waits until the stream ends or fails, at most timeout.
  bool WaitForEnd(GstClockTime timeout);

 private:
  GstElement* playbin_ = nullptr;
};
