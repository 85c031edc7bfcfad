#pragma once

#include <memory>

#include "forms/Object.h"

class TForm;

namespace forms::detail {
class TimerObject;
}

// Calls OnTimer every Interval ms while enabled, on the user-interface thread.
class TTimer : public TObject {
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
  friend class forms::detail::TimerObject;
  void Tick();

  TForm& owner_;
  int interval_;
  std::unique_ptr<forms::detail::TimerObject> timer_;
};
