#include "playback/gst/StreamWatch.h"

#include <cstring>

#include "playback/gst/GstHandles.h"

namespace {

// fluidsynth's default gain peaks at about 3 % of full scale: too quiet beside other files.
constexpr double kMidiGain = 1.0;

bool IsForeignSource(GstElement* element, const char* factory) {
  return GST_IS_URI_HANDLER(element) &&
         gst_uri_handler_get_uri_type(GST_URI_HANDLER(element)) == GST_URI_SRC &&
         std::strcmp(factory, "filesrc") != 0;
}

// A source that would read anything but the file is kept from starting, and the open or the
// playback fails with a message that says why.
void ShutOut(GstElement* element) {
  gst_element_set_locked_state(element, TRUE);
  GError* error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_AUTHORIZED,
                                      "Only local files are played; the file refers to another "
                                      "resource.");
  ErrorPtr owned(error);
  gst_element_post_message(element,
                           gst_message_new_error(GST_OBJECT(element), owned.get(), nullptr));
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

void StreamWatch::Note(GstElement* element) {
  GstElementFactory* factory = gst_element_get_factory(element);
  if (!factory) return;
  const char* name = GST_OBJECT_NAME(factory);
  const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  progress_.Tick();

  if (IsForeignSource(element, name)) ShutOut(element);
  if (std::strcmp(name, "filesrc") == 0) CountReads(element, progress_);
  if (std::strcmp(name, "fluiddec") == 0) g_object_set(element, "synth-gain", kMidiGain, nullptr);

  std::lock_guard guard(lock_);
  factories_.insert(name);
  // Tag readers (ID3, APE) sit in front of elementary streams; they are not containers.
  if (klass && std::strstr(klass, "Demux") && !std::strstr(klass, "Metadata")) demuxed_ = true;
}

StreamKind StreamWatch::Kind() {
  std::lock_guard guard(lock_);
  auto seen = [this](const char* factory) { return factories_.count(factory) > 0; };
  if (seen("mpegpsdemux")) return StreamKind::MpegProgram;
  if (seen("auparse")) return StreamKind::SunAu;
  if (seen("avdemux_aiff")) return StreamKind::Aiff;
  if (demuxed_) return StreamKind::Other;
  if (seen("mpegaudioparse")) return StreamKind::MpegAudio;
  if (seen("mpegvideoparse")) return StreamKind::MpegVideoEs;
  return StreamKind::Other;
}
