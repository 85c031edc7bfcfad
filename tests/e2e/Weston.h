#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/Process.h"
#include "tests/support/TempDir.h"

// A headless weston of the test's own, as a Wayland session runs it: its own runtime directory
// and socket, a desktop of one plain colour with no panel, drawn in memory so that its output can
// be photographed; with Xwayland when asked. Ended with the test.
class Weston {
 public:
  // The desktop's colour, which no picture of ours contains.
  static constexpr unsigned char kBackground[3] = {0, 255, 0};

  explicit Weston(bool xwayland);
  ~Weston();
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  // True once clients can connect (and, with Xwayland, its X display is known).
  bool WaitUntilReady(std::chrono::milliseconds timeout);
  // What a client of this session finds in its environment: the Wayland socket, the X display of
  // its Xwayland if it has one, and the session type; the Qt platform left to the client.
  std::map<std::string, std::string> SessionEnvironment() const;
  // The X display its Xwayland listens on (":N"); empty without Xwayland.
  const std::string& XDisplay() const { return xDisplay_; }
  // A PNG photograph of the whole output, once one could be taken; its path.
  std::optional<std::string> Photograph(std::chrono::milliseconds timeout);
  // What weston logged, for a failure's message.
  std::string Log() const;

 private:
  bool xwayland_;
  TempDir dir_;
  std::string runtime_;
  std::string socket_;
  std::string xDisplay_;
  int photos_ = 0;
  std::unique_ptr<ChildProcess> weston_;
};
