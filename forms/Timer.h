#pragma once

#include <memory>

#include "forms/Component.h"

namespace forms::detail {
class TimerObject;
}

// Calls OnTimer every Interval ms while enabled, on the user-interface thread.
class TTimer : public TComponent {
 public:
  TTimer(TForm& owner, int intervalMs, bool enabled);
  ~TTimer() override;

  int Interval() const { return interval_; }
  bool Enabled() const;
  // Enabling an enabled timer keeps its phase. Raises EOutOfResources "Not enough timers
  // available" when the desktop gives no timer.
  void SetEnabled(bool enabled);

  TNotifyEvent OnTimer;

 private:
  int interval_;
  std::unique_ptr<forms::detail::TimerObject> timer_;
};
