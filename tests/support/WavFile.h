#pragma once

#include <string>

// A WAV file of 8 kHz, mono, 16-bit PCM holding a 440 Hz square wave for the given seconds:
// something to decode that needs no tools.
std::string WavBytes(int seconds);
