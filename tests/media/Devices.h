#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "playback/SimBackend.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

// The two media layers under the one device contract, each with a file that plays for `length`
// ms, one that cannot be opened and the layer's words for why, and a way to let time pass.
// `slack` is how far a reading may stray from the time let pass; Overslept() how much more time
// really passed since the last call, which a busy machine makes long.

inline constexpr const char* kUnknownTypeText = "Could not determine type of stream.";

struct SimDevice {
  static constexpr std::int32_t length = 1000;
  static constexpr std::int32_t slack = 0;
  const std::string good = "/music/tone.wav";
  const std::string bad = "/music/notes.mp3";
  SimMedia media;

  SimDevice() {
    media.AddFile(good, length);
    media.AddBadFile(bad, kUnknownTypeText);
  }
  MediaBackendFactory Factory() { return media.Factory(); }
  void Let(std::int32_t ms) { media.Advance(ms); }
  std::int32_t Overslept() { return 0; }
};

struct GstDevice {
  static constexpr std::int32_t length = 1000;  // a WAV's length is exact
  // Playback starts a little after Play returns, and a loaded test machine sleeps long.
  static constexpr std::int32_t slack = 150;
  TempDir dir;
  const std::string good = MakeFixture("wav", dir.Path(), length / 1000);
  const std::string bad = dir.File("notes.mp3");

  GstDevice() { WriteFile(bad, "Shopping list: milk, bread, a new needle for the gramophone.\n"); }
  MediaBackendFactory Factory() { return FakeSinkBackend(); }
  void Let(std::int32_t ms) {
    if (!letting_) letting_ = Clock::now();
    let_ += std::chrono::milliseconds(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  std::int32_t Overslept() {
    if (!letting_) return 0;
    const auto passed = Clock::now() - *letting_;
    letting_.reset();
    const auto over = std::chrono::duration_cast<std::chrono::milliseconds>(passed - let_);
    let_ = {};
    return static_cast<std::int32_t>(over.count());
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> letting_;  // when the first Let since the last check began
  std::chrono::milliseconds let_{0};
};
