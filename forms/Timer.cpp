#include "forms/Timer.h"

#include <QObject>
#include <QTimerEvent>

#include "forms/Application.h"
#include "forms/Exception.h"
#include "forms/Form.h"

namespace forms::detail {

class TimerObject : public QObject {
 public:
  explicit TimerObject(TTimer& timer) : timer_(timer) {}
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
    if (event->timerId() == id_) timer_.Tick();
  }

 private:
  TTimer& timer_;
  int id_ = 0;
};

}  // namespace forms::detail

TTimer::TTimer(TForm& owner, int intervalMs, bool enabled)
    : owner_(owner),
      interval_(intervalMs),
      timer_(std::make_unique<forms::detail::TimerObject>(*this)) {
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

void TTimer::Tick() {
  owner_.Application().Dispatch([this] {
    if (OnTimer) OnTimer(this);
  });
}
