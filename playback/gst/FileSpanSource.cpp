#include "playback/gst/FileSpanSource.h"

#include <fcntl.h>
#include <gst/base/gstbasesrc.h>
#include <unistd.h>

#include <cerrno>

#include "playback/DeviceWords.h"

namespace {

struct SpanSource {
  GstBaseSrc parent;
  gchar* path;
  guint64 offset;
  guint64 size;
  guint64 bytesPerSecond;
  int fd;
};
struct SpanSourceClass {
  GstBaseSrcClass parent_class;
};

#define SPAN_SOURCE_TYPE (span_source_get_type())
GType span_source_get_type();
G_DEFINE_TYPE(SpanSource, span_source, GST_TYPE_BASE_SRC)

SpanSource* Self(GstBaseSrc* base) {
  return reinterpret_cast<SpanSource*>(base);
}

gboolean Start(GstBaseSrc* base) {
  SpanSource* self = Self(base);
  self->fd = open(self->path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (self->fd >= 0) return TRUE;
  GST_ELEMENT_ERROR(base, RESOURCE, OPEN_READ, ("%s", CannotReadText(self->path).c_str()),
                    (nullptr));
  return FALSE;
}

gboolean Stop(GstBaseSrc* base) {
  SpanSource* self = Self(base);
  if (self->fd >= 0) close(self->fd);
  self->fd = -1;
  return TRUE;
}

gboolean GetSize(GstBaseSrc* base, guint64* size) {
  *size = Self(base)->size;
  return TRUE;
}

gboolean IsSeekable(GstBaseSrc*) {
  return TRUE;
}

gboolean Query(GstBaseSrc* base, GstQuery* query) {
  SpanSource* self = Self(base);
  GstFormat format = GST_FORMAT_UNDEFINED;
  if (GST_QUERY_TYPE(query) == GST_QUERY_DURATION)
    gst_query_parse_duration(query, &format, nullptr);
  if (format != GST_FORMAT_TIME)
    return GST_BASE_SRC_CLASS(span_source_parent_class)->query(base, query);
  gst_query_set_duration(
      query, GST_FORMAT_TIME,
      static_cast<gint64>(gst_util_uint64_scale(self->size, GST_SECOND, self->bytesPerSecond)));
  return TRUE;
}

GstFlowReturn Fill(GstBaseSrc* base, guint64 offset, guint length, GstBuffer* buffer) {
  SpanSource* self = Self(base);
  if (offset >= self->size) return GST_FLOW_EOS;
  const gsize wanted = static_cast<gsize>(MIN(guint64{length}, self->size - offset));
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_WRITE)) return GST_FLOW_ERROR;
  gsize got = 0;
  while (got < wanted) {
    const ssize_t n = pread(self->fd, map.data + got, wanted - got,
                            static_cast<off_t>(self->offset + offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<gsize>(n);
  }
  gst_buffer_unmap(buffer, &map);
  if (got == 0) {
    GST_ELEMENT_ERROR(base, RESOURCE, READ, ("Could not read from file \"%s\".", self->path),
                      (nullptr));
    return GST_FLOW_ERROR;
  }
  gst_buffer_set_size(buffer, got);
  GST_BUFFER_OFFSET(buffer) = offset;
  GST_BUFFER_OFFSET_END(buffer) = offset + got;
  return GST_FLOW_OK;
}

void Finalize(GObject* object) {
  g_free(reinterpret_cast<SpanSource*>(object)->path);
  G_OBJECT_CLASS(span_source_parent_class)->finalize(object);
}

GstStaticPadTemplate kSourcePad =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);

void span_source_class_init(SpanSourceClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  GstElementClass* element = GST_ELEMENT_CLASS(klass);
  gst_element_class_add_static_pad_template(element, &kSourcePad);
  gst_element_class_set_static_metadata(element, "File span source", "Source/File",
                                        "Reads a span of a local file", "torvel");
  GstBaseSrcClass* source = GST_BASE_SRC_CLASS(klass);
  source->start = Start;
  source->stop = Stop;
  source->get_size = GetSize;
  source->is_seekable = IsSeekable;
  source->query = Query;
  source->fill = Fill;
}

void span_source_init(SpanSource* self) {
  self->fd = -1;
  gst_base_src_set_format(GST_BASE_SRC(self), GST_FORMAT_BYTES);
}

}  // namespace

ElementPtr MakeFileSpanSource(const std::string& path, std::uint64_t offset, std::uint64_t size,
                              std::uint64_t bytesPerSecond) {
  ElementPtr source = OwnElement(GST_ELEMENT(g_object_new(SPAN_SOURCE_TYPE, nullptr)));
  SpanSource* self = reinterpret_cast<SpanSource*>(source.get());
  self->path = g_strdup(path.c_str());
  self->offset = offset;
  self->size = size;
  self->bytesPerSecond = bytesPerSecond;
  return source;
}
