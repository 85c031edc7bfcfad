#pragma once

// Initialises GStreamer and ranks its plugins for this player, once per process; later calls
// return at once. Called by the first back end made, so start-up does not pay for it.
void EnsureGstReady();
