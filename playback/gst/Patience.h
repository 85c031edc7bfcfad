#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// How long the back end waits on GStreamer: as long as the work keeps moving (a bus message, an
// element added, bytes read, a state reached), up to a ceiling; a wait in which nothing moves for
// the stall limit is given up. A wall-clock bound alone fails honest opens on a slow or busy
// machine, or while plugins load for the first time.
struct Patience {
  std::chrono::milliseconds stall{10'000};
  std::chrono::milliseconds ceiling{60'000};
  // Called every few tens of milliseconds while a wait goes on, on the waiting thread: lets the
  // window answer the desktop meanwhile.
  std::function<void()> whileWaiting{};
};

// Counts signs of progress; bumped from GStreamer's streaming threads as well as the waiter's.
class ProgressMeter {
 public:
  void Tick() { count_.fetch_add(1, std::memory_order_relaxed); }
  std::uint64_t Count() const { return count_.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::uint64_t> count_{0};
};

enum class WaitEnd { Done, Stalled, TooLong };

// The verdict over one wait's course, apart from any clock, so that it can be reasoned about.
class StallJudge {
 public:
  using Clock = std::chrono::steady_clock;
  StallJudge(const Patience& patience, Clock::time_point start);
  // Whether the wait is to be given up at now, given the meter's count then, and why.
  std::optional<WaitEnd> GivesUp(std::uint64_t count, Clock::time_point now);

 private:
  std::chrono::milliseconds stall_;
  std::chrono::milliseconds ceiling_;
  Clock::time_point start_;
  Clock::time_point lastMove_;
  std::uint64_t lastCount_ = 0;
};

// Calls step until it reports true (Done) or the wait is given up; each call waits at most
// kWaitSlice for what it waits for. Between calls, the patience's whileWaiting runs.
inline constexpr std::chrono::milliseconds kWaitSlice{50};
// The same, as GStreamer's waits take it.
inline constexpr std::uint64_t kWaitSliceNs = std::chrono::nanoseconds(kWaitSlice).count();
WaitEnd WaitWhileMoving(const Patience& patience, const ProgressMeter& meter,
                        const std::function<bool()>& step);

// What a given-up open says.
std::string GaveUpText(WaitEnd end, const Patience& patience);
