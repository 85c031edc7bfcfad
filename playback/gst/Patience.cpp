#include "playback/gst/Patience.h"

#include "playback/DeviceWords.h"

StallJudge::StallJudge(const Patience& patience, Clock::time_point start)
    : stall_(patience.stall), ceiling_(patience.ceiling), start_(start), lastMove_(start) {}

std::optional<WaitEnd> StallJudge::GivesUp(std::uint64_t count, Clock::time_point now) {
  if (count != lastCount_) {
    lastCount_ = count;
    lastMove_ = now;
  }
  if (now - start_ >= ceiling_) return WaitEnd::TooLong;
  if (now - lastMove_ >= stall_) return WaitEnd::Stalled;
  return std::nullopt;
}

WaitEnd WaitWhileMoving(const Patience& patience, const ProgressMeter& meter,
                        const std::function<bool()>& step) {
  StallJudge judge(patience, StallJudge::Clock::now());
  judge.GivesUp(meter.Count(), StallJudge::Clock::now());
  for (;;) {
    if (step()) return WaitEnd::Done;
    if (auto end = judge.GivesUp(meter.Count(), StallJudge::Clock::now())) return *end;
    if (patience.whileWaiting) patience.whileWaiting();
  }
}

std::string GaveUpText(WaitEnd end, const Patience& patience) {
  using std::chrono::duration_cast;
  using std::chrono::seconds;
  if (end == WaitEnd::TooLong) return TooLongText(duration_cast<seconds>(patience.ceiling).count());
  return StalledText(duration_cast<seconds>(patience.stall).count());
}
