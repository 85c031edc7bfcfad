#pragma once

#include <gst/gst.h>

#include <functional>

// Shutting a pipeline down to NULL joins its streaming threads, and one stuck in a read of a
// hung network share or a dying disk holds that join until the read returns, which may be never.
// So the shutdown runs on a thread of its own, and the caller waits for it only while it moves:
// a state change posted on the bus at least every kShutdownStall. A shutdown that stops moving is
// left to end by itself, whenever the read returns; the window goes on meanwhile.
//   shutdown: sets the pipeline to NULL and lets go of it and of everything its threads use.
void ShutDownPipeline(GstBus* bus, std::function<void()> shutdown);

// True while a shutdown given up on has not ended. The program then leaves without waiting for
// it: its threads are GStreamer's, stuck in the kernel, and hold nothing of the program's.
bool PipelineShutdownsLeftBehind();
