#pragma once

#include <functional>
#include <memory>

#include "playback/gst/Patience.h"

// A job on a thread of its own, for the reads of the medium that are ours (a hung network share
// or a slow stick can hold a read for a minute), waited for by the rule of the waits on GStreamer:
// the window keeps answering meanwhile (the patience's whileWaiting), and the wait gives up when
// nothing moves for the stall limit, or at the ceiling. A read cannot be called back: a job given
// up ends by itself later, so it must own, or share, whatever it touches.
class OffThread {
 public:
  explicit OffThread(std::function<void()> job);
  WaitEnd Wait(const Patience& patience, const ProgressMeter& meter) const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};
