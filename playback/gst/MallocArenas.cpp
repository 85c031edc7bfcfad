#include "playback/gst/MallocArenas.h"

#include <malloc.h>

// glibc gives each thread that allocates a heap of its own: Qt's threads, the one that loads
// GStreamer's registry and every streaming thread (each a new one, JoiningTaskPool). Each keeps
// its own free pages resident: about a megabyte in all while an MP3 plays, and a MIDI open, which
// loads its soundfont on such a thread, a few dozen times over left 250 MB resident instead of 80.
// The threads allocate little and seldom at once. Measured: 12.8 MB private dirty + swap while an
// MP3 plays instead of 13.7.
void ShareOneMallocArena() {
  mallopt(M_ARENA_MAX, 1);
}
