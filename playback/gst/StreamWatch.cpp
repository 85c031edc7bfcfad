#include "playback/gst/StreamWatch.h"

#include <cstring>
#include <optional>

#include "playback/DeviceWords.h"
#include "playback/formats/Aiff.h"
#include "playback/formats/Midi.h"
#include "playback/formats/MpegAudio.h"
#include "playback/formats/MpegVideo.h"
#include "playback/formats/SunAu.h"
#include "playback/formats/Wav.h"
#include "playback/gst/BusText.h"
#include "playback/gst/DecodedChunks.h"
#include "playback/gst/GstHandles.h"

namespace {

// fluidsynth's default gain peaks at about 3 % of full scale: too quiet beside other files.
constexpr double kMidiGain = 1.0;

bool IsForeignSource(GstElement* element, const char* factory) {
  return GST_IS_URI_HANDLER(element) &&
         gst_uri_handler_get_uri_type(GST_URI_HANDLER(element)) == GST_URI_SRC &&
         std::strcmp(factory, "filesrc") != 0;
}

// Each tag in front of the audio costs a tag reader and a type finder of its own, nested one in
// the next: ten thousand stacked tags took a gigabyte. Real files carry one or two.
constexpr int kMostTagReaders = 16;

bool IsTagReader(const char* klass) {
  return klass && std::strstr(klass, "Demux") && std::strstr(klass, "Metadata");
}

// decodebin's answers to "autoplug-select" (GstAutoplugSelectResult, which it does not export).
constexpr int kAutoplugTry = 0;
constexpr int kAutoplugSkip = 2;

// Fails the open or the playback with a message that says why.
void PostRefusal(GstElement* element, const char* why) {
  GError* error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_AUTHORIZED, why);
  ErrorPtr owned(error);
  gst_element_post_message(element,
                           gst_message_new_error(GST_OBJECT(element), owned.get(), nullptr));
}

// A source that would read anything but the file chosen is kept from starting.
void ShutOut(GstElement* element, const char* why) {
  gst_element_set_locked_state(element, TRUE);
  PostRefusal(element, why);
}

GstPadProbeReturn OnRead(GstPad*, GstPadProbeInfo*, gpointer meter) {
  static_cast<ProgressMeter*>(meter)->Tick();
  return GST_PAD_PROBE_OK;
}

void CountReads(GstElement* source, ProgressMeter& meter) {
  PadPtr pad(gst_element_get_static_pad(source, "src"));
  if (pad) gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, OnRead, &meter, nullptr);
}

}  // namespace

void StreamWatch::Attach(GstElement* playbin) {
  g_signal_connect(playbin, "deep-element-added", G_CALLBACK(OnElementAdded), this);
}

void StreamWatch::OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self) {
  static_cast<StreamWatch*>(self)->Note(element);
}

int StreamWatch::OnAutoplugSelect(GstElement* decoder, GstPad* pad, GstCaps*,
                                  GstElementFactory* factory, gpointer self) {
  auto* watch = static_cast<StreamWatch*>(self);
  if (std::strcmp(GST_OBJECT_NAME(factory), "midiparse") == 0)
    return watch->SelectMidi(decoder, pad);
  const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  if (!IsTagReader(klass)) return kAutoplugTry;
  {
    std::lock_guard guard(watch->lock_);
    if (++watch->tagReaders_ <= kMostTagReaders) return kAutoplugTry;
  }
  // Refused before it is made: a reader already made would go on building the chain.
  PostRefusal(decoder, kTooManyTags);
  return kAutoplugSkip;
}

// Behind tag readers the parser gets only what lies between the tags.
int StreamWatch::SelectMidi(GstElement* decoder, GstPad* pad) {
  if (!file_) return kAutoplugTry;
  std::optional<std::size_t> held;
  {
    std::lock_guard guard(lock_);
    if (tagReaders_ > 0) held = 0;
  }
  gint64 bytes = 0;
  if (held && gst_pad_query_duration(pad, GST_FORMAT_BYTES, &bytes) && bytes > 0)
    held = static_cast<std::size_t>(bytes);
  const char* refused = kMidi.Refusal(*file_, held);
  if (!refused) return kAutoplugTry;
  PostRefusal(decoder, refused);
  return kAutoplugSkip;
}

void StreamWatch::Note(GstElement* element) {
  GstElementFactory* factory = gst_element_get_factory(element);
  if (!factory) return;
  const char* name = GST_OBJECT_NAME(factory);
  const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  progress_.Tick();

  if (std::strcmp(name, "fluiddec") == 0) g_object_set(element, "synth-gain", kMidiGain, nullptr);
  GatherDecodedAudio(element);
  if (std::strcmp(name, "uridecodebin") == 0)
    g_signal_connect(element, "autoplug-select", G_CALLBACK(OnAutoplugSelect), this);

  const bool fileSource = std::strcmp(name, "filesrc") == 0;
  if (fileSource) CountReads(element, progress_);
  const char* refused = IsForeignSource(element, name) ? kForeignSource : nullptr;
  {
    std::lock_guard guard(lock_);
    factories_.insert(name);
    // playbin follows a reference movie's link with a second source of its own making.
    if (fileSource && ++fileSources_ > 1) refused = kRedirectRefused;
    // Tag readers (ID3, APE) sit in front of elementary streams; they are not containers.
    if (klass && std::strstr(klass, "Demux") && !IsTagReader(klass)) demuxed_ = true;
  }
  // Outside the lock: the error is handled on this thread, by playbin, as it is posted.
  if (refused) ShutOut(element, refused);
  if (formatSeen_) formatSeen_(Format());
}

const MediaFormat& StreamWatch::Format() {
  std::lock_guard guard(lock_);
  auto seen = [this](const char* factory) { return factories_.count(factory) > 0; };
  if (seen("mpegpsdemux")) return kMpegVideo;
  if (seen("auparse")) return kSunAu;
  if (seen("avdemux_aiff")) return kAiff;
  if (seen("midiparse")) return kMidi;
  if (seen("wavparse")) return kWav;
  if (demuxed_) return kAnyFormat;
  if (seen("mpegaudioparse")) return kMpegAudio;
  if (seen("mpegvideoparse")) return kMpegVideo;
  return kAnyFormat;
}
