#include "playback/gst/Preroll.h"

#include "playback/gst/GstHandles.h"

namespace {

// Errors that say only that something failed; a warning just before them names the cause.
bool IsGeneric(const GError* error) {
  return g_error_matches(error, GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED) ||
         g_error_matches(error, GST_STREAM_ERROR, GST_STREAM_ERROR_CODEC_NOT_FOUND) ||
         g_error_matches(error, GST_CORE_ERROR, GST_CORE_ERROR_FAILED) ||
         g_error_matches(error, GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN) ||
         g_error_matches(error, GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_FAILED) ||
         g_error_matches(error, GST_LIBRARY_ERROR, GST_LIBRARY_ERROR_FAILED);
}

std::string ErrorText(GstMessage* message, const std::string& warning) {
  GError* raw = nullptr;
  gst_message_parse_error(message, &raw, nullptr);
  ErrorPtr error(raw);
  std::string text = error && error->message ? error->message : "";
  if (error && IsGeneric(error.get()) && !warning.empty()) text = warning + " " + text;
  return text;
}

std::string WarningText(GstMessage* message) {
  GError* raw = nullptr;
  gst_message_parse_warning(message, &raw, nullptr);
  ErrorPtr warning(raw);
  return warning && warning->message ? warning->message : "";
}

}  // namespace

PrerollResult Preroll(GstElement* pipeline, GstClockTime timeout) {
  BusPtr bus(gst_element_get_bus(pipeline));
  const GstStateChangeReturn change = gst_element_set_state(pipeline, GST_STATE_PAUSED);
  if (change == GST_STATE_CHANGE_SUCCESS || change == GST_STATE_CHANGE_NO_PREROLL)
    return {true, {}};

  // A failed state change has already posted its error: take what is queued, wait no longer.
  const bool failed = change == GST_STATE_CHANGE_FAILURE;
  const GstClockTime deadline = gst_util_get_timestamp() + timeout;
  const auto wanted =
      static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_WARNING | GST_MESSAGE_ASYNC_DONE);
  std::string warning;
  for (;;) {
    const GstClockTime now = gst_util_get_timestamp();
    const GstClockTime wait = failed || now >= deadline ? 0 : deadline - now;
    MessagePtr message(gst_bus_timed_pop_filtered(bus.get(), wait, wanted));
    if (!message) break;
    switch (GST_MESSAGE_TYPE(message.get())) {
      case GST_MESSAGE_ASYNC_DONE:
        if (!failed) return {true, {}};
        break;
      case GST_MESSAGE_WARNING:
        warning = WarningText(message.get());
        break;
      default:
        return {false, ErrorText(message.get(), warning)};
    }
  }
  if (failed) return {false, warning};
  return {false,
          "The file did not open within " + std::to_string(timeout / GST_SECOND) + " seconds."};
}
