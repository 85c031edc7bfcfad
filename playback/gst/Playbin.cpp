#include "playback/gst/Playbin.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>
#include <vector>

#include "playback/DeviceWords.h"
#include "playback/formats/Aiff.h"
#include "playback/formats/Wav.h"
#include "playback/gst/BusText.h"
#include "playback/gst/ExactLength.h"
#include "playback/gst/GstRuntime.h"
#include "playback/gst/JoiningTaskPool.h"
#include "playback/gst/OffThread.h"
#include "playback/gst/PipelineShutdown.h"
#include "playback/gst/PlaybinElement.h"
#include "playback/gst/SampleDataPipeline.h"

namespace {

// The formats whose samples may be played directly.
const MediaFormat* const kPlayedDirectly[] = {&kWav, &kAiff};

// What an open learns of the file before it makes a pipeline for it.
struct Examined {
  OpenResult checked;
  const MediaFormat* direct = nullptr;  // the format whose samples are played directly
  std::optional<SampleLayout> raw;      // where they lie
};

Examined Examine(MediaFile& file) {
  Examined examined;
  examined.checked = file.Open();
  if (!examined.checked.Ok) return examined;
  // Samples that the container's own parser would not play to their end are played directly.
  for (const MediaFormat* format : kPlayedDirectly) {
    examined.raw = format->DirectSamples(file);
    if (examined.raw) {
      examined.direct = format;
      break;
    }
  }
  return examined;
}

std::int32_t ToMs(std::int64_t ns) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(ns / GST_MSECOND, 0, std::numeric_limits<std::int32_t>::max()));
}

// How often playback that lost its sound server asks for a new one.
constexpr std::chrono::milliseconds kSoundRetry{250};

// The file's name as the desktop shows it, in UTF-8 whatever bytes it holds.
std::string ShownFileName(const MediaFile* file) {
  if (!file) return {};
  const GCharPtr name(g_filename_display_basename(file->Path().c_str()));
  return name ? name.get() : std::string();
}

std::optional<std::int64_t> QueryPosition(GstElement* pipeline) {
  gint64 ns = 0;
  if (!gst_element_query_position(pipeline, GST_FORMAT_TIME, &ns) || ns < 0) return std::nullopt;
  return ns;
}

}  // namespace

Playbin::Pipeline::Pipeline(ElementPtr made, std::shared_ptr<MediaFile> opened,
                            std::shared_ptr<ProgressMeter> meter, const SoundIdentity& sound,
                            bool measure)
    : progress(std::move(meter)),
      file(std::move(opened)),
      length(file),
      // A format whose own length comes first is scanned for it while the pipeline prerolls.
      watch(*progress, file.get(),
            [this, measure](const MediaFormat& format) {
              const std::vector<LengthSource> sources = format.LengthSources(false);
              if (measure && file && !sources.empty() && sources.front() == LengthSource::Bytes)
                length.Start(format);
            }),
      stream(sound),
      element(std::move(made)),
      bus(gst_element_get_bus(element.get())) {
  UseJoiningTaskPool(bus.get());
  watch.Attach(element.get());
  stream.Attach(element.get(), ShownFileName(file.get()));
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
  auto file = std::make_shared<MediaFile>(path, [progress = progress_] { progress->Tick(); });
  // The path's check and the formats' first reads wait on the medium: off this thread.
  auto examined = std::make_shared<Examined>();
  const WaitEnd end = OffThread([file, examined] {
                        *examined = Examine(*file);
                      }).Wait(options_.patience, *progress_);
  if (end != WaitEnd::Done) return OpenResult::Failure(GaveUpText(end, options_.patience));
  if (!examined->checked.Ok) return examined->checked;
  std::string why;
  ElementPtr pipeline = MakePipeline(path, examined->raw, why);
  if (!pipeline) return OpenResult::Failure(why);
  if (OpenResult opened = OpenPipeline(std::move(pipeline), std::move(file)); !opened.Ok)
    return opened;
  if (OpenResult learnt = Learn(examined->direct); !learnt.Ok) {
    Close();
    return learnt;
  }
  state_.raw = examined->raw;
  return OpenResult::Success();
}

ElementPtr Playbin::MakePipeline(const std::string& path, const std::optional<SampleLayout>& raw,
                                 std::string& why) const {
  ElementPtr pipeline;
  if (raw) {
    pipeline = MakeSampleDataPipeline(path, *raw, options_);
  } else {
    GError* rawError = nullptr;
    GCharPtr uri(gst_filename_to_uri(path.c_str(), &rawError));
    ErrorPtr error(rawError);
    if (!uri) {
      why = error && error->message ? error->message : "";
      return nullptr;
    }
    pipeline = MakePlaybinElement(uri.get(), options_);
  }
  if (!pipeline) why = kMissingPlugin;
  return pipeline;
}

OpenResult Playbin::OpenPipeline(ElementPtr pipeline, std::shared_ptr<MediaFile> file) {
  Close();
  pipeline_ = std::make_unique<Pipeline>(std::move(pipeline), std::move(file), progress_,
                                         options_.sound, /*measure=*/true);
  OpenResult opened = Preroll();
  if (opened.Ok) {
    state_.mode = MediaMode::Stopped;
    state_.soundFresh = pipeline_->stream.Sink() != nullptr;
  } else
    Close();
  return opened;
}

bool Playbin::Close() {
  ShutDown(std::move(pipeline_));
  state_ = {};
  return true;
}

void Playbin::ShutDown(std::unique_ptr<Pipeline> pipeline) {
  if (!pipeline) return;
  GstBus* bus = pipeline->bus.get();
  std::shared_ptr<Pipeline> leaving = std::move(pipeline);
  ShutDownPipeline(bus, [leaving = std::move(leaving)]() mutable { leaving.reset(); });
}

bool Playbin::Play() {
  if (!CatchUp()) return false;
  if (state_.atEnd) return true;  // nothing left to play: stays stopped at the end
  return Start();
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
  return Start();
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
  // Without a sound server, or once its reading has failed, the pipeline stands still; the next
  // play seeks there. A seek whose reading fails still stands there, for the next play to read
  // afresh and tell if it fails again.
  const bool standsStill = state_.soundLost || state_.readEnded;
  if (!standsStill && !SeekPipeline(target) && !state_.readEnded) return false;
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
  RetrySound();
  if (state_.mode == MediaMode::Playing && !state_.soundLost) UpdatePosition();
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
  if (OnSoundError(message)) return;
  // The medium failed (a read error, data that cannot be decoded), in play or reading ahead while
  // it stands: said once asked. Playback ends where it stands. The first error names the cause;
  // those after it are the elements downstream giving up for want of data.
  if (state_.readEnded) return;
  state_.readEnded = true;
  state_.failure = ErrorText(message, state_.warning);
  if (state_.mode != MediaMode::Playing) return;
  UpdatePosition();
  StopWhereItStands();
}

// The sound server went away (restarted, crashed, a user mending their sound): the medium holds
// where it stands, and its sound comes back on a new stream once a server answers (RetrySound).
// What fails upstream meanwhile fails for want of the sink, and counts as the same loss.
bool Playbin::OnSoundError(GstMessage* message) {
  if (state_.soundLost) return true;
  if (!pipeline_->stream.Sent(message)) return false;
  GError* raw = nullptr;
  gst_message_parse_error(message, &raw, nullptr);
  const ErrorPtr error(raw);
  if (!error || error->domain != GST_RESOURCE_ERROR) return false;
  if (state_.mode == MediaMode::Playing) UpdatePosition();
  state_.soundLost = true;
  state_.nextSoundTry = std::chrono::steady_clock::now() + kSoundRetry;
  return true;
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

OpenResult Playbin::Learn(const MediaFormat* direct) {
  GstElement* pipeline = Element();
  state_.direct = direct != nullptr;
  state_.format = direct ? direct : &pipeline_->watch.Format();
  state_.offsetNs = QueryPosition(pipeline).value_or(0);
  gint64 duration = 0;
  if (gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration))
    state_.durationNs = duration;
  const BytesLength bytes = [this](std::optional<std::string>& failure) {
    WaitEnd end = WaitEnd::Done;
    std::optional<std::int64_t> ns =
        pipeline_->length.Wait(*state_.format, options_.patience, *progress_, end);
    if (end != WaitEnd::Done) {
      failure = GaveUpText(end, options_.patience);
    } else if (pipeline_->file->ReadFailed()) {
      // The whole file can neither be measured nor played.
      failure = kReadFailed;
    }
    return ns;
  };
  std::optional<std::string> failure;
  state_.length = ToMs(ExactLengthNs(pipeline, *state_.format, state_.direct,
                                     pipeline_->file->Path(), bytes, options_.patience, failure));
  if (failure) return OpenResult::Failure(*failure);
  // What the formats read is not asked for again.
  pipeline_->file->ForgetBytes();
  return OpenResult::Success();
}

// Waits for a state change under way (a pause, a seek) to settle; false when it failed or stalled,
// or, untilReadFails, when reading fails before it settles: data not read never settles it.
bool Playbin::Settle(bool untilReadFails) {
  GstStateChangeReturn change = GST_STATE_CHANGE_ASYNC;
  const WaitEnd end = WaitFor([&] {
    change = gst_element_get_state(Element(), nullptr, nullptr, 0);
    return change != GST_STATE_CHANGE_ASYNC || (untilReadFails && state_.readEnded);
  });
  return end == WaitEnd::Done && change != GST_STATE_CHANGE_FAILURE &&
         change != GST_STATE_CHANGE_ASYNC;
}

// Stops the pipeline where it is and keeps that position. The mode changes first: what the bus
// says meanwhile is from before the hold.
bool Playbin::Hold(MediaMode to) {
  if (state_.soundLost) {
    // A sink without its server never prerolls: there is nothing to wait for.
    state_.mode = to;
    return true;
  }
  const MediaMode was = std::exchange(state_.mode, to);
  if (gst_element_set_state(Element(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE || !Settle()) {
    state_.mode = was;
    return false;
  }
  UpdatePosition();
  return true;
}

// Sets the pipeline playing, with a new stream on the sound server where the one it has cannot
// sound (RenewSound). Without a server the medium holds, playing, until one answers.
bool Playbin::Start() {
  if (state_.readEnded && !Reread()) return false;
  state_.mode = MediaMode::Playing;
  if ((state_.soundFresh || state_.soundLost) && !RenewSound()) return true;
  return gst_element_set_state(Element(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

// A failed read ends the pipeline's reading where it failed, also one read ahead while the medium
// stood; its elements then give up one after the other, and neither a seek nor a trip through
// READY starts all of them again. So play reads afresh through a new pipeline for the same file,
// which holds its first data and seeks to where the medium stands. The old one stays until the
// new one has prerolled: a medium that still fails leaves the device as it was, the failure told
// and play to try again.
bool Playbin::Reread() {
  // A pipeline handed in without its file cannot be made again: it plays on as it stands.
  if (!pipeline_->file) return true;
  std::string why;
  ElementPtr element = MakePipeline(pipeline_->file->Path(), state_.raw, why);
  if (!element) {
    state_.failure = why;
    return false;
  }
  std::unique_ptr<Pipeline> failed = std::exchange(
      pipeline_, std::make_unique<Pipeline>(std::move(element), pipeline_->file, progress_,
                                            options_.sound, /*measure=*/false));
  const MediaMode mode = std::exchange(state_.mode, MediaMode::NotReady);
  state_.opened.reset();
  state_.failure.reset();
  state_.readEnded = false;
  const OpenResult prerolled = Preroll();
  state_.mode = mode;
  if (!prerolled.Ok) {
    ShutDown(std::exchange(pipeline_, std::move(failed)));
    state_.failure = prerolled.Error;
    state_.readEnded = true;
    return false;
  }
  ShutDown(std::move(failed));
  state_.soundFresh = pipeline_->stream.Sink() != nullptr;
  return state_.position == 0 || SeekPipeline(state_.position);
}

// libpulse 16.1 (Debian 12) runs the clock of a stream that was made corked and has never
// played, so pulsesink places the first sample as far into the stream as it sat paused and the
// server plays that gap as silence. PulseAudio 17.0 mends it ("time-smoother-2: Fix stream time
// when stream starts paused"); until then a play makes a new stream first and plays it at once.
// A sink whose server went away needs a new connection and a new stream the same way. False
// when no server answers.
bool Playbin::RenewSound() {
  gst_element_set_state(Element(), GST_STATE_PAUSED);
  if (!pipeline_->stream.Remake(HasVideo())) {
    state_.soundLost = true;
    return false;
  }
  state_.soundLost = false;
  state_.soundFresh = false;
  // The new stream starts empty: the sink holds its first data again from where the medium stands.
  SeekPipeline(state_.position);
  return true;
}

// Asked on each reading of the position, so that the sound comes back while the window waits.
void Playbin::RetrySound() {
  if (!state_.soundLost || state_.mode != MediaMode::Playing) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < state_.nextSoundTry) return;
  state_.nextSoundTry = now + kSoundRetry;
  Start();
}

bool Playbin::HasVideo() const {
  GstElement* element = Element();
  if (!g_object_class_find_property(G_OBJECT_GET_CLASS(element), "n-video")) return false;
  gint streams = 0;
  g_object_get(element, "n-video", &streams, nullptr);
  return streams > 0;
}

void Playbin::StopWhereItStands() {
  gst_element_set_state(Element(), GST_STATE_PAUSED);
  state_.mode = MediaMode::Stopped;
}

bool Playbin::SeekPipeline(std::int32_t target) {
  const std::int64_t start = target * GST_MSECOND + state_.offsetNs;
  const SeekHints hints = state_.format->Seeks(state_.direct);
  const bool stop = hints.stopAtDuration && state_.durationNs > 0;
  const bool accurate = hints.accurate;
  const auto flags =
      static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | (accurate ? GST_SEEK_FLAG_ACCURATE : 0));
  if (!gst_element_seek(Element(), 1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, start,
                        stop ? GST_SEEK_TYPE_SET : GST_SEEK_TYPE_NONE,
                        stop ? state_.durationNs : GST_CLOCK_TIME_NONE))
    return false;
  return Settle(true) && ForgetKeptEnds();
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
