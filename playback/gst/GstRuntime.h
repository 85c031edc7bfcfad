#pragma once

#include <functional>

// Initialises GStreamer and ranks its plugins for this player, once per process; later calls
// return at once. Called by the first back end made, so start-up does not pay for it. A plugin
// registry rebuilt after an update can take seconds: whileWaiting runs meanwhile.
void EnsureGstReady(const std::function<void()>& whileWaiting);
