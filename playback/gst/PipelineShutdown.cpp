#include "playback/gst/PipelineShutdown.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "playback/gst/GstHandles.h"
#include "playback/gst/Patience.h"

namespace {

// Each element posts its state changes within milliseconds of the last one, even on a loaded
// machine; half a second without one is a thread that cannot be joined.
const Patience kShutdownPatience{std::chrono::milliseconds(500), std::chrono::seconds(10), {}};

std::atomic<int> shutdownsLeft{0};

struct Ending {
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  bool givenUp = false;
};

}  // namespace

void ShutDownPipeline(GstBus* bus, std::function<void()> shutdown) {
  const BusPtr watched(GST_BUS(gst_object_ref(bus)));
  auto ending = std::make_shared<Ending>();
  std::thread worker([shutdown = std::move(shutdown), ending]() mutable {
    shutdown();
    shutdown = nullptr;
    std::lock_guard hold(ending->lock);
    ending->done = true;
    if (ending->givenUp) shutdownsLeft.fetch_sub(1);
    ending->ended.notify_all();
  });

  ProgressMeter moves;
  const WaitEnd end = WaitWhileMoving(kShutdownPatience, moves, [&] {
    while (MessagePtr message{gst_bus_pop(watched.get())}) moves.Tick();
    std::unique_lock hold(ending->lock);
    return ending->ended.wait_for(hold, kWaitSlice, [&] { return ending->done; });
  });
  std::unique_lock hold(ending->lock);
  if (end == WaitEnd::Done || ending->done) {
    hold.unlock();
    worker.join();
  } else {
    ending->givenUp = true;
    shutdownsLeft.fetch_add(1);
    worker.detach();
  }
}

bool PipelineShutdownsLeftBehind() {
  return shutdownsLeft.load() > 0;
}
