#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "playback/MediaBackend.h"

// A media layer held in memory, with a clock that the test moves by hand. Every back end its
// Factory() makes drives the one simulated device here.
class SimMedia {
 public:
  // Files that open, with their length in ms, and files whose open fails with a text ("" for a
  // failure without one).
  void AddFile(const std::string& path, std::int32_t lengthMs, MediaTags tags = {});
  void AddBadFile(const std::string& path, const std::string& error);

  // Moves the clock; a playing device moves with it and stops by itself at the end.
  void Advance(std::int32_t ms);

  // What the device was asked, in order: "open PATH", "close", "play", "stop", "pause",
  // "resume", "seek MS". Queries are not recorded.
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // The device's own view, for assertions.
  bool IsOpen() const { return open_; }
  MediaMode Mode() const { return mode_; }
  std::int32_t Position() const { return position_; }

  // Makes the next resumes fail, as a layer that cannot resume does.
  void RefuseResume(bool refuse) { refuse_resume_ = refuse; }
  // The medium fails where a playing device stands, as a read error does: it stops there and
  // says why once.
  void FailPlayback(const std::string& error);
  // Tags of the open medium that the layer reads only now, as a stream's decoder tells them
  // while it plays; they replace those it had.
  void ReadTags(MediaTags tags) { openTags_ = std::move(tags); }
  // From the next play or resume on, the position stays where it was for the first ms of the
  // clock after each, as with a sink slow to start.
  void StartLate(std::int32_t ms) { late_ = ms; }

  MediaBackendFactory Factory();

 private:
  friend class SimBackend;

  std::map<std::string, std::int32_t> lengths_;
  std::map<std::string, MediaTags> tags_;
  std::map<std::string, std::string> errors_;
  std::vector<std::string> calls_;
  bool open_ = false;
  MediaMode mode_ = MediaMode::NotReady;
  std::int32_t length_ = 0;
  MediaTags openTags_;
  std::int32_t position_ = 0;
  bool refuse_resume_ = false;
  std::optional<std::string> failure_;
  std::int32_t late_ = 0;
  std::int32_t stillFor_ = 0;  // of the clock, before the position moves
};
