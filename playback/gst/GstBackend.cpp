#include "playback/gst/GstBackend.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "playback/gst/ExactLength.h"
#include "playback/gst/GstHandles.h"
#include "playback/gst/GstRuntime.h"
#include "playback/gst/JoiningTaskPool.h"
#include "playback/gst/LocalFile.h"
#include "playback/gst/Playbin.h"
#include "playback/gst/Preroll.h"
#include "playback/gst/StreamWatch.h"

namespace {

std::int32_t ToMs(std::int64_t ns) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(ns / GST_MSECOND, 0, std::numeric_limits<std::int32_t>::max()));
}

// One open file: its playbin and what was learnt about it at open. The watch outlives the
// pipeline, whose threads call into it until the pipeline is shut down.
struct OpenFile {
  StreamWatch watch;
  ElementPtr playbin;
  BusPtr bus;
  StreamKind kind = StreamKind::Other;
  std::int64_t offsetNs = 0;    // the position at the start, where a container's clock starts late
  std::int64_t durationNs = 0;  // the container's own, for seeks that need a stop
  std::int32_t length = 0;

  ~OpenFile() {
    if (playbin) gst_element_set_state(playbin.get(), GST_STATE_NULL);
    bus.reset();
    playbin.reset();
  }
};

std::optional<std::int64_t> QueryPosition(GstElement* playbin) {
  gint64 ns = 0;
  if (!gst_element_query_position(playbin, GST_FORMAT_TIME, &ns) || ns < 0) return std::nullopt;
  return ns;
}

// Playback state is ours: GStreamer's PAUSED serves both "stopped" and "paused" (READY would
// lose the position), and the end of the stream is seen on the bus, polled on every call.
class GstBackend : public MediaBackend {
 public:
  explicit GstBackend(GstBackendOptions options) : options_(std::move(options)) {
    EnsureGstReady(options_.patience.whileWaiting);
  }
  ~GstBackend() override { Close(); }

  OpenResult Open(const std::string& path) override {
    Close();
    if (std::string problem = LocalFileProblem(path); !problem.empty()) return {false, problem};

    auto file = std::make_unique<OpenFile>();
    std::string why;
    file->playbin = MakePlaybin(path, options_, why);
    if (!file->playbin) return {false, why};
    file->bus.reset(gst_element_get_bus(file->playbin.get()));
    UseJoiningTaskPool(file->bus.get());
    file->watch.Attach(file->playbin.get());

    PrerollResult preroll = Preroll(file->playbin.get(), file->watch.Progress(), options_.patience);
    if (!preroll.ok) return {false, preroll.error};

    GstElement* playbin = file->playbin.get();
    file->kind = file->watch.Kind();
    file->offsetNs = QueryPosition(playbin).value_or(0);
    gint64 duration = 0;
    if (gst_element_query_duration(playbin, GST_FORMAT_TIME, &duration))
      file->durationNs = duration;
    file->length = ToMs(ExactLengthNs(playbin, file->kind, path, options_.patience));

    file_ = std::move(file);
    mode_ = MediaMode::Stopped;
    position_ = 0;
    atEnd_ = false;
    return {true, {}};
  }

  bool Close() override {
    if (!file_) return true;
    file_.reset();
    mode_ = MediaMode::NotReady;
    position_ = 0;
    atEnd_ = false;
    return true;
  }

  bool Play() override {
    if (!Poll()) return false;
    if (atEnd_) return true;  // nothing left to play: stays stopped at the end
    if (gst_element_set_state(file_->playbin.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
      return false;
    mode_ = MediaMode::Playing;
    return true;
  }

  bool Stop() override {
    if (!Poll()) return false;
    if (mode_ == MediaMode::Stopped) return true;
    if (!Hold()) return false;
    mode_ = MediaMode::Stopped;
    return true;
  }

  bool Pause() override {
    if (!Poll() || mode_ != MediaMode::Playing) return false;
    if (!Hold()) return false;
    mode_ = MediaMode::Paused;
    return true;
  }

  bool Resume() override {
    if (!Poll() || mode_ != MediaMode::Paused) return false;
    if (gst_element_set_state(file_->playbin.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
      return false;
    mode_ = MediaMode::Playing;
    return true;
  }

  bool Seek(std::int32_t ms) override {
    if (!Poll()) return false;
    const std::int32_t target = std::clamp(ms, std::int32_t{0}, file_->length);
    if (mode_ == MediaMode::Playing || mode_ == MediaMode::Paused) Hold();
    mode_ = MediaMode::Stopped;
    if (target == file_->length) {
      // The end itself: nothing to play there, and a seek to it is ill-defined for some types.
      atEnd_ = true;
      position_ = target;
      return true;
    }
    if (!SeekPipeline(target)) return false;
    atEnd_ = false;
    position_ = target;
    return true;
  }

  MediaMode Mode() override {
    Poll();
    return file_ ? mode_ : MediaMode::NotReady;
  }

  std::int32_t Position() override {
    if (!Poll()) return 0;
    if (atEnd_) return file_->length;
    if (mode_ == MediaMode::Playing) UpdatePosition();
    return position_;
  }

  std::int32_t Length() override { return file_ ? file_->length : 0; }

 private:
  // Takes what the bus holds: the end of the stream, or an error that ends playback where it
  // stands. False when nothing is open.
  bool Poll() {
    if (!file_) return false;
    const auto wanted = static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
    while (MessagePtr message{gst_bus_pop_filtered(file_->bus.get(), wanted)}) {
      if (mode_ != MediaMode::Playing) continue;  // from before a pause or seek
      if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_EOS)
        atEnd_ = true;
      else
        UpdatePosition();
      gst_element_set_state(file_->playbin.get(), GST_STATE_PAUSED);
      mode_ = MediaMode::Stopped;
    }
    return true;
  }

  // Stops the pipeline where it is and keeps that position.
  bool Hold() {
    GstElement* playbin = file_->playbin.get();
    if (gst_element_set_state(playbin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return false;
    if (!Settle(playbin, file_->watch.Progress(), options_.patience)) return false;
    UpdatePosition();
    return true;
  }

  // Below the length until the stream has really ended; the last good reading when the layer
  // cannot tell. Playing never moves it back: right after a seek some demuxers report a few
  // milliseconds before the target.
  void UpdatePosition() {
    std::optional<std::int64_t> ns = QueryPosition(file_->playbin.get());
    if (!ns) return;
    const std::int32_t belowEnd = std::max(0, file_->length - 1);
    position_ = std::min(std::max(ToMs(*ns - file_->offsetNs), position_), belowEnd);
  }

  bool SeekPipeline(std::int32_t target) {
    GstElement* playbin = file_->playbin.get();
    const std::int64_t start = target * GST_MSECOND + file_->offsetNs;
    // Sun audio stops early after a plain seek; an explicit stop at its duration keeps it going.
    // Elsewhere a stop would cut playback short where the container underestimates.
    const bool stop = file_->kind == StreamKind::SunAu && file_->durationNs > 0;
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek(playbin, 1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, start,
                          stop ? GST_SEEK_TYPE_SET : GST_SEEK_TYPE_NONE,
                          stop ? file_->durationNs : GST_CLOCK_TIME_NONE))
      return false;
    return Settle(playbin, file_->watch.Progress(), options_.patience);
  }

  GstBackendOptions options_;
  std::unique_ptr<OpenFile> file_;
  MediaMode mode_ = MediaMode::NotReady;
  std::int32_t position_ = 0;  // where the medium stands while it does not play
  bool atEnd_ = false;         // playback ran to the end (or a seek went there)
};

}  // namespace

std::unique_ptr<MediaBackend> MakeGstBackend() {
  return std::make_unique<GstBackend>(GstBackendOptions{});
}

MediaBackendFactory GstBackendFactory(GstBackendOptions options) {
  return [options] { return std::make_unique<GstBackend>(options); };
}
