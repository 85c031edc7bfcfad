#include "playback/gst/Playbin.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "playback/gst/AiffScan.h"
#include "playback/gst/BusText.h"
#include "playback/gst/ExactLength.h"
#include "playback/gst/GstRuntime.h"
#include "playback/gst/JoiningTaskPool.h"
#include "playback/gst/LocalFile.h"
#include "playback/gst/PipelineShutdown.h"
#include "playback/gst/PlaybinElement.h"
#include "playback/gst/SampleDataPipeline.h"
#include "playback/gst/WavLayout.h"

namespace {

std::int32_t ToMs(std::int64_t ns) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(ns / GST_MSECOND, 0, std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::int64_t> QueryPosition(GstElement* pipeline) {
  gint64 ns = 0;
  if (!gst_element_query_position(pipeline, GST_FORMAT_TIME, &ns) || ns < 0) return std::nullopt;
  return ns;
}

}  // namespace

Playbin::Pipeline::Pipeline(ElementPtr made, std::shared_ptr<ProgressMeter> meter)
    : progress(std::move(meter)),
      watch(*progress),
      element(std::move(made)),
      bus(gst_element_get_bus(element.get())) {
  UseJoiningTaskPool(bus.get());
  watch.Attach(element.get());
}

Playbin::Pipeline::~Pipeline() {
  gst_element_set_state(element.get(), GST_STATE_NULL);
}

Playbin::Playbin(GstBackendOptions options) : options_(std::move(options)) {
  EnsureGstReady(options_.patience.whileWaiting);
}

Playbin::~Playbin() {
  Close();
}

OpenResult Playbin::Open(const std::string& path) {
  Close();
  if (OpenResult local = CheckLocalFile(path); !local.Ok) return local;
  ElementPtr pipeline;
  std::optional<SampleLayout> raw = LargeWavLayout(path);
  if (!raw) raw = ScanCutAiffLayout(path);
  if (raw) {
    pipeline = MakeSampleDataPipeline(path, *raw, options_);
  } else {
    GError* rawError = nullptr;
    GCharPtr uri(gst_filename_to_uri(path.c_str(), &rawError));
    ErrorPtr error(rawError);
    if (!uri) return OpenResult::Failure(error && error->message ? error->message : "");
    pipeline = MakePlaybinElement(uri.get(), options_);
  }
  if (!pipeline) return OpenResult::Failure("Your GStreamer installation is missing a plug-in.");
  if (OpenResult opened = OpenPipeline(std::move(pipeline)); !opened.Ok) return opened;
  Learn(path);
  if (raw) state_.kind = StreamKind::RawPcm;
  return OpenResult::Success();
}

OpenResult Playbin::OpenPipeline(ElementPtr pipeline) {
  Close();
  pipeline_ = std::make_unique<Pipeline>(std::move(pipeline), progress_);
  OpenResult opened = Preroll();
  if (opened.Ok)
    state_.mode = MediaMode::Stopped;
  else
    Close();
  return opened;
}

bool Playbin::Close() {
  if (pipeline_) {
    GstBus* bus = pipeline_->bus.get();
    std::shared_ptr<Pipeline> leaving = std::move(pipeline_);
    ShutDownPipeline(bus, [leaving = std::move(leaving)]() mutable { leaving.reset(); });
  }
  state_ = {};
  return true;
}

bool Playbin::Play() {
  if (!CatchUp()) return false;
  if (state_.atEnd) return true;  // nothing left to play: stays stopped at the end
  if (gst_element_set_state(Element(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
  state_.mode = MediaMode::Playing;
  return true;
}

bool Playbin::Stop() {
  if (!CatchUp()) return false;
  return state_.mode == MediaMode::Stopped || Hold(MediaMode::Stopped);
}

bool Playbin::Pause() {
  if (!CatchUp()) return false;
  return state_.mode == MediaMode::Playing && Hold(MediaMode::Paused);
}

bool Playbin::Resume() {
  if (!CatchUp() || state_.mode != MediaMode::Paused) return false;
  if (gst_element_set_state(Element(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
  state_.mode = MediaMode::Playing;
  return true;
}

bool Playbin::Seek(std::int32_t ms) {
  if (!CatchUp()) return false;
  const std::int32_t target = std::clamp(ms, std::int32_t{0}, state_.length);
  if (state_.mode == MediaMode::Playing || state_.mode == MediaMode::Paused)
    Hold(MediaMode::Stopped);
  state_.mode = MediaMode::Stopped;
  if (target == state_.length) {
    // The end itself: nothing to play there, and a seek to it is ill-defined for some types.
    state_.atEnd = true;
    state_.position = target;
    return true;
  }
  if (!SeekPipeline(target)) return false;
  state_.atEnd = false;
  state_.position = target;
  return true;
}

MediaMode Playbin::Mode() {
  if (!CatchUp()) return MediaMode::NotReady;
  return state_.mode;
}

MediaTags Playbin::Tags() {
  CatchUp();
  return state_.tags;
}

std::optional<std::string> Playbin::TakeFailure() {
  CatchUp();
  return std::exchange(state_.failure, std::nullopt);
}

std::int32_t Playbin::Position() {
  if (!CatchUp()) return 0;
  if (state_.atEnd) return state_.length;
  if (state_.mode == MediaMode::Playing) UpdatePosition();
  return state_.position;
}

// Takes every message the bus holds, so that a command acts on the present. False when nothing
// is open.
bool Playbin::CatchUp() {
  if (!pipeline_) return false;
  while (MessagePtr message{gst_bus_pop(pipeline_->bus.get())}) Take(message.get());
  return true;
}

void Playbin::Take(GstMessage* message) {
  progress_->Tick();
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ASYNC_DONE:
      OnAsyncDone();
      break;
    case GST_MESSAGE_WARNING:
      OnWarning(message);
      break;
    case GST_MESSAGE_ERROR:
      OnError(message);
      break;
    case GST_MESSAGE_EOS:
      OnEndOfStream();
      break;
    case GST_MESSAGE_TAG:
      OnTag(message);
      break;
    case GST_MESSAGE_ELEMENT:
      if (gst_message_has_name(message, "redirect")) OnRedirect();
      break;
    default:
      break;
  }
}

void Playbin::OnAsyncDone() {
  // Only an open waits for this message. A pause or a seek asks the pipeline's state instead: a
  // message left from an earlier change would end its wait too early.
  if (state_.mode == MediaMode::NotReady && !state_.opened) state_.opened = OpenResult::Success();
}

void Playbin::OnWarning(GstMessage* message) {
  state_.warning = WarningText(message);
}

void Playbin::OnError(GstMessage* message) {
  if (state_.mode == MediaMode::NotReady) {
    // The first error decides the open; after a failed state change it may follow ASYNC_DONE.
    if (!state_.opened || state_.opened->Ok)
      state_.opened = OpenResult::Failure(ErrorText(message, state_.warning));
    return;
  }
  // The medium failed (a read error, data that cannot be decoded), in play or reading ahead while
  // it stands: said once asked. Playback ends where it stands.
  state_.failure = ErrorText(message, state_.warning);
  if (state_.mode != MediaMode::Playing) return;
  UpdatePosition();
  StopWhereItStands();
}

// A reference movie names the file to play instead. Its demuxer says so before it fails, and
// before playbin may follow the link; the link itself can be garbled, so only the notice counts.
void Playbin::OnRedirect() {
  if (state_.mode == MediaMode::NotReady && (!state_.opened || state_.opened->Ok))
    state_.opened = OpenResult::Failure(kRedirectRefused);
}

// Tags come from each element that reads some (the container, each decoder); the first to name
// a field names it.
void Playbin::OnTag(GstMessage* message) {
  GstTagList* raw = nullptr;
  gst_message_parse_tag(message, &raw);
  const std::unique_ptr<GstTagList, decltype(&gst_tag_list_unref)> list(raw, gst_tag_list_unref);
  const auto text = [&](const char* tag, std::string& field) {
    gchar* value = nullptr;
    if (field.empty() && gst_tag_list_get_string(list.get(), tag, &value)) field = value;
    g_free(value);
  };
  text(GST_TAG_TITLE, state_.tags.title);
  text(GST_TAG_ARTIST, state_.tags.artist);
  text(GST_TAG_ALBUM, state_.tags.album);
  guint track = 0;
  if (state_.tags.track == 0 && gst_tag_list_get_uint(list.get(), GST_TAG_TRACK_NUMBER, &track))
    state_.tags.track = static_cast<std::int32_t>(std::min<guint>(track, INT32_MAX));
}

void Playbin::OnEndOfStream() {
  if (state_.mode != MediaMode::Playing) return;  // from before a pause or seek
  state_.atEnd = true;
  StopWhereItStands();
}

// Takes the bus's messages as they come until done() holds, as long as the work keeps moving.
WaitEnd Playbin::WaitFor(const std::function<bool()>& done) {
  return WaitWhileMoving(options_.patience, *progress_, [&] {
    if (done()) return true;
    if (MessagePtr message{gst_bus_timed_pop(pipeline_->bus.get(), kWaitSliceNs)})
      Take(message.get());
    return done();
  });
}

// An open is synchronous: it waits until the pipeline holds its first data, or gives up when the
// work stops moving.
OpenResult Playbin::Preroll() {
  const GstStateChangeReturn change = gst_element_set_state(Element(), GST_STATE_PAUSED);
  if (change == GST_STATE_CHANGE_SUCCESS || change == GST_STATE_CHANGE_NO_PREROLL)
    return OpenResult::Success();
  if (change == GST_STATE_CHANGE_FAILURE) {
    // A failed state change has already posted what it has to say: take that, wait no longer.
    CatchUp();
    if (state_.opened && !state_.opened->Ok) return *state_.opened;
    return OpenResult::Failure(state_.warning);
  }
  const WaitEnd end = WaitFor([this] { return state_.opened.has_value(); });
  if (end == WaitEnd::Done) return *state_.opened;
  return OpenResult::Failure(GaveUpText(end, options_.patience));
}

void Playbin::Learn(const std::string& path) {
  GstElement* playbin = Element();
  state_.kind = pipeline_->watch.Kind();
  state_.offsetNs = QueryPosition(playbin).value_or(0);
  gint64 duration = 0;
  if (gst_element_query_duration(playbin, GST_FORMAT_TIME, &duration)) state_.durationNs = duration;
  state_.length = ToMs(ExactLengthNs(playbin, state_.kind, path, options_.patience));
}

// Waits for a state change under way (a pause, a seek) to settle; false when it failed or stalled.
bool Playbin::Settle() {
  GstStateChangeReturn change = GST_STATE_CHANGE_ASYNC;
  const WaitEnd end = WaitFor([&] {
    change = gst_element_get_state(Element(), nullptr, nullptr, 0);
    return change != GST_STATE_CHANGE_ASYNC;
  });
  return end == WaitEnd::Done && change != GST_STATE_CHANGE_FAILURE;
}

// Stops the pipeline where it is and keeps that position. The mode changes first: what the bus
// says meanwhile is from before the hold.
bool Playbin::Hold(MediaMode to) {
  const MediaMode was = std::exchange(state_.mode, to);
  if (gst_element_set_state(Element(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE || !Settle()) {
    state_.mode = was;
    return false;
  }
  UpdatePosition();
  return true;
}

void Playbin::StopWhereItStands() {
  gst_element_set_state(Element(), GST_STATE_PAUSED);
  state_.mode = MediaMode::Stopped;
}

bool Playbin::SeekPipeline(std::int32_t target) {
  const std::int64_t start = target * GST_MSECOND + state_.offsetNs;
  // Sun audio stops early after a plain seek; an explicit stop at its duration keeps it going.
  // Elsewhere a stop would cut playback short where the container underestimates.
  const bool stop = state_.kind == StreamKind::SunAu && state_.durationNs > 0;
  // An accurate seek makes the raw parser read every byte from its last index entry on; its
  // plain seek is exact already.
  const bool accurate = state_.kind != StreamKind::RawPcm;
  const auto flags =
      static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | (accurate ? GST_SEEK_FLAG_ACCURATE : 0));
  // The seek reads afresh: a failure from before it is no longer where the medium stands, one
  // on the way is.
  state_.failure.reset();
  if (!gst_element_seek(Element(), 1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, start,
                        stop ? GST_SEEK_TYPE_SET : GST_SEEK_TYPE_NONE,
                        stop ? state_.durationNs : GST_CLOCK_TIME_NONE))
    return false;
  return Settle() && ForgetKeptEnds();
}

// A sink that had its end under way when the pipeline paused still waits for the clock and then
// reports the end while paused. The bins keep such a report, to pass it on once playing; a flush
// does not drop it, so the next play would end at once, far from the end. Only a change to PAUSED
// drops what the bins keep. Once the flushing seek has prerolled no sink can report an end from
// before it any more, and a sink that stands at an end of the new segment reports it again on
// the next play.
bool Playbin::ForgetKeptEnds() {
  if (gst_element_set_state(Element(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return false;
  return Settle();
}

// Below the length until the stream has really ended; the last good reading when the layer
// cannot tell. Playing never moves it back: right after a seek some demuxers report a few
// milliseconds before the target.
void Playbin::UpdatePosition() {
  std::optional<std::int64_t> ns = QueryPosition(Element());
  if (!ns) return;
  const std::int32_t belowEnd = std::max(0, state_.length - 1);
  state_.position = std::min(std::max(ToMs(*ns - state_.offsetNs), state_.position), belowEnd);
}
