#include "forms/Timer.h"

#include <QObject>
#include <QTimerEvent>
#include <functional>
#include <utility>

#include "forms/Exception.h"

namespace forms::detail {

// Ticks go to a callback.
class TimerObject : public QObject {
 public:
  explicit TimerObject(std::function<void()> tick) : tick_(std::move(tick)) {}
  ~TimerObject() override { Stop(); }

  bool Running() const { return id_ != 0; }

  void Start(int intervalMs) {
    id_ = startTimer(intervalMs);
    if (id_ == 0) throw EOutOfResources("Not enough timers available");
  }

  void Stop() {
    if (id_ != 0) killTimer(id_);
    id_ = 0;
  }

 protected:
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() == id_) tick_();
  }

 private:
  std::function<void()> tick_;
  int id_ = 0;
};

}  // namespace forms::detail

TTimer::TTimer(TForm& owner, int intervalMs, bool enabled)
    : TComponent(owner),
      interval_(intervalMs),
      timer_(std::make_unique<forms::detail::TimerObject>([this] { Notify(OnTimer); })) {
  SetEnabled(enabled);
}

TTimer::~TTimer() = default;

bool TTimer::Enabled() const {
  return timer_->Running();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == timer_->Running()) return;
  if (enabled)
    timer_->Start(interval_);
  else
    timer_->Stop();
}
