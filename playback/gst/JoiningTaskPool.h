#pragma once

#include <gst/gst.h>

// GStreamer's default task pool parks finished streaming threads in GLib's shared pool, where
// they linger after the pipeline is gone. This pool gives every task a thread of its own and
// joins it when the task is joined, so a pipeline shut down to NULL leaves no thread behind.
// Installs it for every task that the pipeline on this bus creates.
void UseJoiningTaskPool(GstBus* bus);
