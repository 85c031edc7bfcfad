#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "playback/formats/MediaFile.h"
#include "playback/formats/MediaFormat.h"
#include "playback/gst/OffThread.h"
#include "playback/gst/Patience.h"

// A format's own exact length of the file (MediaFormat::ExactLength), read off the window's
// thread: started as soon as the pipeline shows the format, while it still prerolls, so that the
// scan of a large file holds the open little or not at all.
class ByteLength {
 public:
  explicit ByteLength(std::shared_ptr<MediaFile> file) : file_(std::move(file)) {}
  // Starts the scan for format, unless one has started; from any thread.
  void Start(const MediaFormat& format);
  // format's length, from the scan started for it (or started now), waited for by the patience's
  // rule; nothing when the format cannot tell. `end` says how the wait ended.
  std::optional<std::int64_t> Wait(const MediaFormat& format, const Patience& patience,
                                   const ProgressMeter& meter, WaitEnd& end);

 private:
  const std::shared_ptr<MediaFile> file_;
  std::mutex lock_;
  const MediaFormat* format_ = nullptr;  // of the scan started
  std::shared_ptr<std::optional<std::int64_t>> length_;
  std::optional<OffThread> scan_;
};
