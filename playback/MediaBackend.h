#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "playback/MediaTags.h"

// What the media device needs of a media layer. Times are milliseconds. The device contract
// (not-open errors, AutoRewind, pause by mode, bounded seeks) lives in TMediaPlayer, not here.

enum class MediaMode { NotReady, Stopped, Playing, Paused };

// The answer to an open, and to each step of one, from the layer down to GStreamer.
struct OpenResult {
  bool Ok = false;
  std::string Error;  // the layer's own words; empty when it has none

  static OpenResult Success() { return {true, {}}; }
  static OpenResult Failure(std::string error) { return {false, std::move(error)}; }
};

class MediaBackend {
 public:
  virtual ~MediaBackend() = default;

  // Opens a local file, stopped at the start. Bounded in time. On failure nothing is open.
  virtual OpenResult Open(const std::string& path) = 0;
  // False when the layer refused; the file then stays open.
  virtual bool Close() = 0;
  // Each returns false when the layer refused; the caller stays silent about it.
  virtual bool Play() = 0;
  virtual bool Stop() = 0;
  virtual bool Pause() = 0;
  virtual bool Resume() = 0;
  // Target within [0, Length()]; leaves the medium stopped there.
  virtual bool Seek(std::int32_t ms) = 0;

  virtual MediaMode Mode() = 0;
  // Below Length() while playing; exactly Length() once playback has run to the end.
  virtual std::int32_t Position() = 0;
  // The exact length of the whole file, known from Open on.
  virtual std::int32_t Length() = 0;
  // The medium's tags as far as the layer has read them; they may grow while it plays.
  virtual MediaTags Tags() = 0;
  // Why reading the medium failed (a read error, data that cannot be decoded), in the layer's own
  // words ("" when it has none), once: a playing medium stops where it failed. A seek reads
  // afresh and forgets a failure not yet taken.
  virtual std::optional<std::string> TakeFailure() = 0;
};

using MediaBackendFactory = std::function<std::unique_ptr<MediaBackend>()>;
