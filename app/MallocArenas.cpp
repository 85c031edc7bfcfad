#include "app/MallocArenas.h"

#include <malloc.h>

// glibc gives each thread that allocates a heap of its own: Qt's threads, the one that loads
// GStreamer's registry and every streaming thread. Each keeps its own free pages resident, about
// a megabyte in all while an MP3 plays; the threads allocate little and seldom at once.
void ShareOneMallocArena() {
  mallopt(M_ARENA_MAX, 1);
}
