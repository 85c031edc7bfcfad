#pragma once

#include <string>

// A Standard MIDI File of one track: a scale of quarter notes at 120 beats per minute that ends
// after the given whole number of half seconds. Riff wraps it as RIFF RMID (.rmi).
std::string MidiBytes(int halfSeconds);
std::string RiffMidiBytes(int halfSeconds);
