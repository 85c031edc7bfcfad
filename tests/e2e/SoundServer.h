#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/PrivateBus.h"
#include "tests/e2e/Process.h"
#include "tests/support/TempDir.h"

enum class SoundServerKind { PulseAudio, PipeWire };

// A sound server of the test's own, as desktops have them, with one null sink "s" as the
// default: PulseAudio, or PipeWire with WirePlumber and its PulseAudio server. Each has a runtime
// folder and a session bus of its own; its processes end with the test.
class SoundServer {
 public:
  explicit SoundServer(SoundServerKind kind);
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // A client's environment: this process's with these changes, finding this server and bus.
  std::map<std::string, std::string> ClientEnvironment(
      const std::map<std::string, std::string>& changes = {}) const;
  const PrivateBus& Bus() const { return bus_; }

  // Ends every process of the server at once, as a crash does.
  void Stop();
  // Starts the server and returns once it answers with its sink in place.
  void Start();

  // pactl's output against this server, or nullopt when it failed.
  std::optional<std::string> Pactl(const std::vector<std::string>& arguments) const;

 private:
  SoundServerKind kind_;
  TempDir dir_;
  PrivateBus bus_;
  std::vector<std::unique_ptr<ChildProcess>> processes_;
};

// What the server plays into its sink, heard on the sink's monitor by parec, as it comes.
class SinkMonitor {
 public:
  explicit SinkMonitor(const SoundServer& server);
  ~SinkMonitor();
  SinkMonitor(const SinkMonitor&) = delete;
  SinkMonitor& operator=(const SinkMonitor&) = delete;

  using Clock = std::chrono::steady_clock;
  // The first sound heard after since, once it comes within the timeout. An idle null sink
  // hands on its first two seconds late: let a new monitor run for 2.5 s before it counts.
  std::optional<Clock::time_point> SoundAfter(Clock::time_point since,
                                              std::chrono::milliseconds timeout);
  // Whether nothing but silence came in [from, to].
  bool SilentBetween(Clock::time_point from, Clock::time_point to);

 private:
  void Listen();

  std::unique_ptr<ChildProcess> parec_;
  int readFd_ = -1;
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Clock::time_point> loud_;  // when each block with sound in it came
  Clock::time_point lastHeard_{};        // when the latest block came
  std::thread listener_;
};
