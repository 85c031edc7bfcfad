#include "playback/gst/ServerStream.h"

#include <cstring>
#include <utility>

namespace {

constexpr const char* kServerSink = "pulsesink";

bool IsServerSink(GstElement* element) {
  GstElementFactory* factory = gst_element_get_factory(element);
  return factory && std::strcmp(GST_OBJECT_NAME(factory), kServerSink) == 0;
}

}  // namespace

void ServerStream::Attach(GstElement* pipeline, std::string fileName) {
  pipeline_ = pipeline;
  fileName_ = std::move(fileName);
  if (GST_IS_BIN(pipeline))
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(OnElementAdded), this);
}

ElementPtr ServerStream::Sink() const {
  if (!pipeline_ || !GST_IS_BIN(pipeline_)) return nullptr;
  GstIterator* it = gst_bin_iterate_all_by_element_factory_name(GST_BIN(pipeline_), kServerSink);
  if (!it) return nullptr;
  ElementPtr found;
  GValue item = G_VALUE_INIT;
  if (gst_iterator_next(it, &item) == GST_ITERATOR_OK)
    found.reset(GST_ELEMENT(gst_object_ref(g_value_get_object(&item))));
  g_value_unset(&item);
  gst_iterator_free(it);
  return found;
}

bool ServerStream::Sent(GstMessage* message) const {
  const ElementPtr sink = Sink();
  GstObject* from = GST_MESSAGE_SRC(message);
  return sink && from &&
         (from == GST_OBJECT(sink.get()) ||
          gst_object_has_as_ancestor(from, GST_OBJECT(sink.get())));
}

bool ServerStream::Remake(bool video) {
  const ElementPtr sink = Sink();
  if (!sink) return false;
  Name(sink.get(), video ? "video" : "music");
  gst_element_set_state(sink.get(), GST_STATE_NULL);
  // Down to NULL the sink forgets the name the tags gave it; the first data tells it again.
  {
    std::lock_guard guard(lock_);
    tagged_ = false;
  }
  PadPtr pad(gst_element_get_static_pad(sink.get(), "sink"));
  if (pad) gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, OnFirstBuffer, this, nullptr);
  return gst_element_set_state(sink.get(), GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
}

void ServerStream::OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self) {
  if (!IsServerSink(element)) return;
  auto* stream = static_cast<ServerStream*>(self);
  // The role is not known yet: the stream made now only holds the first data, and the first
  // play makes the one that sounds.
  stream->Name(element, nullptr);
  PadPtr pad(gst_element_get_static_pad(element, "sink"));
  if (!pad) return;
  gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, OnTagEvent, self, nullptr);
  gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, OnFirstBuffer, self, nullptr);
}

// What the program is called comes with every stream it makes; the client's name is the same.
void ServerStream::Name(GstElement* sink, const char* role) {
  GstStructure* props =
      gst_structure_new("props", "application.name", G_TYPE_STRING, identity_.application.c_str(),
                        "application.icon_name", G_TYPE_STRING, identity_.icon.c_str(),
                        "application.id", G_TYPE_STRING, identity_.id.c_str(), nullptr);
  if (role) gst_structure_set(props, "media.role", G_TYPE_STRING, role, nullptr);
  g_object_set(sink, "stream-properties", props, nullptr);
  gst_structure_free(props);
  if (!identity_.application.empty())
    g_object_set(sink, "client-name", identity_.application.c_str(), nullptr);
}

// pulsesink names its stream by the tags it is sent: the title, joined with the artist where
// there is one. The mixer shows the medium's title alone, or the file's name where the medium
// has no title.
GstPadProbeReturn ServerStream::OnTagEvent(GstPad*, GstPadProbeInfo* info, gpointer self) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  if (GST_EVENT_TYPE(event) != GST_EVENT_TAG) return GST_PAD_PROBE_OK;
  GstTagList* tags = nullptr;
  gst_event_parse_tag(event, &tags);
  GST_PAD_PROBE_INFO_DATA(info) = gst_event_new_tag(static_cast<ServerStream*>(self)->Named(tags));
  gst_event_unref(event);
  return GST_PAD_PROBE_OK;
}

// A medium without tags sends none: the sink then hears the file's name before its first data.
GstPadProbeReturn ServerStream::OnFirstBuffer(GstPad* pad, GstPadProbeInfo*, gpointer self) {
  auto* stream = static_cast<ServerStream*>(self);
  bool tagged = false;
  {
    std::lock_guard guard(stream->lock_);
    tagged = stream->tagged_;
  }
  if (!tagged) {
    GstTagList* none = gst_tag_list_new_empty();
    gst_pad_send_event(pad, gst_event_new_tag(stream->Named(none)));
    gst_tag_list_unref(none);
  }
  return GST_PAD_PROBE_REMOVE;
}

GstTagList* ServerStream::Named(const GstTagList* tags) {
  GstTagList* named = gst_tag_list_copy(tags);
  gchar* title = nullptr;
  std::lock_guard guard(lock_);
  if (gst_tag_list_get_string(named, GST_TAG_TITLE, &title) && title && *title) title_ = title;
  g_free(title);
  gst_tag_list_remove_tag(named, GST_TAG_ARTIST);
  gst_tag_list_remove_tag(named, GST_TAG_PERFORMER);
  gst_tag_list_add(named, GST_TAG_MERGE_REPLACE, GST_TAG_TITLE,
                   (title_.empty() ? fileName_ : title_).c_str(), nullptr);
  tagged_ = true;
  return named;
}
