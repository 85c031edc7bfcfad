#pragma once

#include <QObject>
#include <cstddef>
#include <deque>
#include <functional>

class TApplication;

// Commands from outside the window (the media controls, another start of the program) run one at
// a time from the event loop and never inside a handler: one that arrives while a handler runs,
// or waits in a modal dialog, waits for it as a click held back does. Only a few wait at once:
// commands that come faster than the window runs them are refused beyond those, so that a flood
// neither grows the queue nor keeps the window switching long after it has ended.
class Requests : public QObject {
 public:
  static constexpr std::size_t kMostWaiting = 8;

  explicit Requests(TApplication& app) : app_(app) {}

  // request clicks or dispatches through the application itself and must not throw. False, and
  // request dropped, when kMostWaiting wait already.
  bool Post(std::function<void()> request);
  // The last handler under way has returned: the next request may run.
  void Resume();

 private:
  void Schedule();
  void RunNext();

  TApplication& app_;
  std::deque<std::function<void()>> queue_;
  bool scheduled_ = false;
};
