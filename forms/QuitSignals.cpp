/*
 * Carries a signal into the Qt event loop through a socket pair: the handler writes a byte to one
 * end, and a notifier on the other end drains it and calls the callback.
 */
#include "forms/QuitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>

namespace forms::detail {

namespace {

// A signal handler can reach nothing but a global, and may do nothing but write a byte.
std::atomic<int> signalWriteEnd{-1};

void OnSignal(int) {
  const int fd = signalWriteEnd.load();
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) {
  // On failure fds_ keeps its -1 values, no handler is installed, and the destructor has nothing
  // to undo.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) != 0) return;
  signalWriteEnd = fds_[0];
  notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, quit = std::move(onQuit)] {
    char bytes[16];
    // The socket does not block, so the loop ends once it is empty; signals that piled up lead to
    // a single call.
    while (read(fds_[1], bytes, sizeof bytes) > 0) {
    }
    quit();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Handlers go in last, when the write end and the notifier are ready for them.
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
  if (fds_[0] < 0) return;
  // Undone in reverse: the handlers go before the descriptor they write to, and the notifier
  // before the one it watches.
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &previous_[i], nullptr);
  signalWriteEnd = -1;
  notifier_.reset();
  close(fds_[0]);
  close(fds_[1]);
}

}  // namespace forms::detail
