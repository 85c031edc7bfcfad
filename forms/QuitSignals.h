#pragma once

#include <csignal>
#include <functional>
#include <iterator>
#include <memory>

class QSocketNotifier;

namespace forms::detail {

// While it lives, SIGTERM, SIGINT and SIGHUP (a logout, a terminal's Ctrl+C or hang-up, `kill`)
// call onQuit from the event loop, like any other event, instead of killing the process on the
// spot; the previous dispositions come back when it goes.
class QuitSignals {
 public:
  explicit QuitSignals(std::function<void()> onQuit);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  int fds_[2] = {-1, -1};  // written by the handler, read by the loop
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_[std::size(kSignals)] = {};
};

}  // namespace forms::detail
