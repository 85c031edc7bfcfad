#pragma once

typedef struct _GstElement GstElement;  // as GStreamer declares it, without its headers

// The shortest run of samples an audio decoder hands on at once.
inline constexpr long long kDecodedChunkNs = 100'000'000;

// Decoders hand on each coded frame as it comes out (an MP3 frame is 26 ms), and every buffer
// wakes each thread it crosses on the way to the sink and the sink's clock wait once more.
// Gathered into chunks of a tenth of a second, the same samples make a quarter of the wake-ups.
// Positions are read from the sink's clock, not from buffer edges, and the last chunk goes on at
// the end of the stream, so nothing heard or shown changes. GStreamer gathers interleaved samples
// only (MPEG audio, Vorbis); planar ones (libav's WMA) still go on frame by frame. Does nothing
// to elements that are not audio decoders.
void GatherDecodedAudio(GstElement* element);
