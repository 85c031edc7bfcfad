#include "playback/gst/OffThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

struct OffThread::Shared {
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
};

OffThread::OffThread(std::function<void()> job) : shared_(std::make_shared<Shared>()) {
  std::thread([shared = shared_, job = std::move(job)] {
    job();
    std::lock_guard guard(shared->lock);
    shared->done = true;
    shared->ended.notify_all();
  }).detach();
}

WaitEnd OffThread::Wait(const Patience& patience, const ProgressMeter& meter) const {
  return WaitWhileMoving(patience, meter, [this] {
    std::unique_lock guard(shared_->lock);
    return shared_->ended.wait_for(guard, kWaitSlice, [this] { return shared_->done; });
  });
}
