#include "playback/gst/GstRuntime.h"

#include <gst/gst.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "playback/gst/GstHandles.h"
#include "playback/gst/Patience.h"

namespace {

struct Ranking {
  const char* feature;
  int rank;
};

// Why each rank is changed:
// - mpg123audiodec plays MP3 with a third of the memory and less CPU than avdec_mp3, which
//   autoplugging would otherwise pick, and avoids loading libav for MP3.
// - aiffparse hangs or fails at random on repeated opens in one process; libav's AIFF demuxer
//   does not.
// - openalsink prints ALSA noise on every open on machines without a sound card.
// - dfbvideosink crashes the process when there is no display.
// - The adaptive-streaming demuxers fetch the playlist's entries over the network; a local file
//   must never make the player do that.
constexpr Ranking kRankings[] = {
    {"mpg123audiodec", GST_RANK_PRIMARY + 1},
    {"aiffparse", GST_RANK_NONE},
    {"avdemux_aiff", GST_RANK_PRIMARY},
    {"openalsink", GST_RANK_NONE},
    {"dfbvideosink", GST_RANK_NONE},
    {"hlsdemux", GST_RANK_NONE},
    {"hlsdemux2", GST_RANK_NONE},
    {"dashdemux", GST_RANK_NONE},
    {"dashdemux2", GST_RANK_NONE},
    {"mssdemux", GST_RANK_NONE},
    {"mssdemux2", GST_RANK_NONE},
};

void ApplyRankings() {
  GstRegistry* registry = gst_registry_get();
  for (const Ranking& r : kRankings) {
    FeaturePtr feature(gst_registry_lookup_feature(registry, r.feature));
    if (feature) gst_plugin_feature_set_rank(feature.get(), r.rank);
  }
}

}  // namespace

void EnsureGstReady(const std::function<void()>& whileWaiting) {
  static std::once_flag once;
  std::call_once(once, [&] {
    std::mutex lock;
    std::condition_variable done;
    bool ready = false;
    std::thread init([&] {
      gst_init(nullptr, nullptr);
      ApplyRankings();
      std::lock_guard guard(lock);
      ready = true;
      done.notify_one();
    });
    std::unique_lock guard(lock);
    while (!done.wait_for(guard, kWaitSlice, [&] { return ready; })) {
      guard.unlock();
      if (whileWaiting) whileWaiting();
      guard.lock();
    }
    guard.unlock();
    init.join();
  });
}
