#include "playback/gst/DecodedChunks.h"

#include <gst/audio/gstaudiodecoder.h>

void GatherDecodedAudio(GstElement* element) {
  if (GST_IS_AUDIO_DECODER(element))
    g_object_set(element, "min-latency", static_cast<gint64>(kDecodedChunkNs), nullptr);
}
