#pragma once

#include <string>

class TForm1;

// The state the window's pictures show, in words for a screen reader: what the eyes tell
// ("idle", "loaded", "playing" or "paused"), and ", repeat on" while the repeat picture shows.
std::string ShownState(const TForm1& form);
