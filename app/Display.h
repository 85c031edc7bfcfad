#pragma once

// Picks the Qt platform before the application object exists. False, after one line on stderr,
// when there is no display to show a window on.
bool PrepareDisplay();
