#include "playback/gst/ExactLength.h"

#include <optional>

#include "playback/gst/StreamScan.h"

namespace {

std::optional<std::int64_t> Duration(GstElement* pipeline) {
  gint64 ns = 0;
  if (!gst_element_query_duration(pipeline, GST_FORMAT_TIME, &ns) || ns <= 0) return std::nullopt;
  return ns;
}

}  // namespace

std::int64_t ExactLengthNs(GstElement* pipeline, const MediaFormat& format, bool direct,
                           MediaFile& file, const Patience& patience) {
  for (const LengthSource source : format.LengthSources(direct)) {
    std::optional<std::int64_t> ns;
    switch (source) {
      case LengthSource::Bytes:
        ns = format.ExactLength(file);
        break;
      case LengthSource::Container:
        ns = Duration(pipeline);
        break;
      case LengthSource::Parse:
        ns = ScanStreamLength(file.Path(), patience);
        break;
    }
    if (ns) return *ns;
  }
  return 0;
}
