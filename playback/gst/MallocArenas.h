#pragma once

// Every thread allocates from the one heap. It holds for threads that have not allocated yet, so
// the program asks first thing, before any starts.
void ShareOneMallocArena();
