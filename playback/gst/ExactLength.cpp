#include "playback/gst/ExactLength.h"

#include <optional>

#include "playback/gst/AiffScan.h"
#include "playback/gst/MpegAudioScan.h"
#include "playback/gst/StreamScan.h"

namespace {

std::optional<std::int64_t> Duration(GstElement* playbin) {
  gint64 ns = 0;
  if (!gst_element_query_duration(playbin, GST_FORMAT_TIME, &ns) || ns <= 0) return std::nullopt;
  return ns;
}

}  // namespace

std::int64_t ExactLengthNs(GstElement* playbin, StreamKind kind, const std::string& path,
                           const Patience& patience) {
  std::optional<std::int64_t> ns;
  switch (kind) {
    case StreamKind::MpegAudio:
      ns = ScanMpegAudioLength(path);
      if (!ns) ns = ScanStreamLength(path, patience);
      break;
    case StreamKind::MpegVideoEs:
    case StreamKind::MpegProgram:
      ns = ScanStreamLength(path, patience);
      if (!ns) ns = Duration(playbin);
      break;
    case StreamKind::Aiff:
      ns = ScanAiffLength(path);
      if (!ns) ns = Duration(playbin);
      break;
    case StreamKind::SunAu:
    case StreamKind::RawPcm:
    case StreamKind::Other:
      ns = Duration(playbin);
      if (!ns) ns = ScanStreamLength(path, patience);
      break;
  }
  return ns.value_or(0);
}
