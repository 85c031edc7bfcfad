#pragma once

// Before any thread starts: every thread allocates from the one heap.
void ShareOneMallocArena();
