#include "playback/gst/BusText.h"

#include "playback/DeviceWords.h"
#include "playback/gst/GstHandles.h"

namespace {

bool IsGeneric(const GError* error) {
  return g_error_matches(error, GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED) ||
         g_error_matches(error, GST_STREAM_ERROR, GST_STREAM_ERROR_CODEC_NOT_FOUND) ||
         g_error_matches(error, GST_CORE_ERROR, GST_CORE_ERROR_FAILED) ||
         g_error_matches(error, GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN) ||
         g_error_matches(error, GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_FAILED) ||
         g_error_matches(error, GST_LIBRARY_ERROR, GST_LIBRARY_ERROR_FAILED);
}

}  // namespace

std::string ErrorText(GstMessage* error, const std::string& warning) {
  // A reference movie's demuxer fails with the link it found; playbin mostly follows it itself.
  const GstStructure* details = nullptr;
  gst_message_parse_error_details(error, &details);
  if (details && gst_structure_has_field(details, "redirect-location")) return kRedirectRefused;
  GError* raw = nullptr;
  gst_message_parse_error(error, &raw, nullptr);
  ErrorPtr parsed(raw);
  std::string text = parsed && parsed->message ? parsed->message : "";
  if (parsed && IsGeneric(parsed.get()) && !warning.empty()) text = warning + " " + text;
  return text;
}

std::string WarningText(GstMessage* warning) {
  GError* raw = nullptr;
  gst_message_parse_warning(warning, &raw, nullptr);
  ErrorPtr parsed(raw);
  return parsed && parsed->message ? parsed->message : "";
}
