#include "playback/gst/Preroll.h"

#include <chrono>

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

GstClockTime Slice() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(kWaitSlice).count();
}

}  // namespace

PrerollResult Preroll(GstElement* pipeline, ProgressMeter& meter, const Patience& patience) {
  BusPtr bus(gst_element_get_bus(pipeline));
  const GstStateChangeReturn change = gst_element_set_state(pipeline, GST_STATE_PAUSED);
  if (change == GST_STATE_CHANGE_SUCCESS || change == GST_STATE_CHANGE_NO_PREROLL)
    return {true, {}};

  std::string warning;
  PrerollResult result;
  // Takes one message; true once it decides the open.
  auto take = [&](GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
      case GST_MESSAGE_ASYNC_DONE:
        result = {true, {}};
        return true;
      case GST_MESSAGE_WARNING:
        warning = WarningText(message);
        return false;
      case GST_MESSAGE_ERROR:
        result = {false, ErrorText(message, warning)};
        return true;
      default:
        return false;
    }
  };

  if (change == GST_STATE_CHANGE_FAILURE) {
    // A failed state change has already posted what it has to say: take that, wait no longer.
    while (MessagePtr message{gst_bus_pop(bus.get())}) {
      if (take(message.get()) && !result.ok) return result;
    }
    return {false, warning};
  }

  const WaitEnd end = WaitWhileMoving(patience, meter, [&] {
    MessagePtr message(gst_bus_timed_pop(bus.get(), Slice()));
    if (!message) return false;
    meter.Tick();
    return take(message.get());
  });
  if (end == WaitEnd::Done) return result;
  return {false, GaveUpText(end, patience)};
}

bool Settle(GstElement* pipeline, const ProgressMeter& meter, const Patience& patience) {
  GstStateChangeReturn state = GST_STATE_CHANGE_ASYNC;
  const WaitEnd end = WaitWhileMoving(patience, meter, [&] {
    state = gst_element_get_state(pipeline, nullptr, nullptr, Slice());
    return state != GST_STATE_CHANGE_ASYNC;
  });
  return end == WaitEnd::Done && state != GST_STATE_CHANGE_FAILURE;
}
