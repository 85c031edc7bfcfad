#include "playback/gst/ExactLength.h"

#include "playback/gst/StreamScan.h"

namespace {

std::optional<std::int64_t> Duration(GstElement* pipeline) {
  gint64 ns = 0;
  if (!gst_element_query_duration(pipeline, GST_FORMAT_TIME, &ns) || ns <= 0) return std::nullopt;
  return ns;
}

}  // namespace

std::int64_t ExactLengthNs(GstElement* pipeline, const MediaFormat& format, bool direct,
                           const std::string& path, const BytesLength& bytes,
                           const Patience& patience, std::optional<std::string>& failure) {
  failure.reset();
  for (const LengthSource source : format.LengthSources(direct)) {
    std::optional<std::int64_t> ns;
    switch (source) {
      case LengthSource::Bytes:
        ns = bytes(failure);
        if (failure) return 0;
        break;
      case LengthSource::Container:
        ns = Duration(pipeline);
        break;
      case LengthSource::Parse:
        ns = ScanStreamLength(path, patience);
        break;
    }
    if (ns) return *ns;
  }
  return 0;
}
