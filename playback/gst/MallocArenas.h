#pragma once

// Every thread allocates from the one heap. It holds for threads that have not allocated yet: the
// program asks before any starts, and the media layer again before its own, for any other host.
void ShareOneMallocArena();
