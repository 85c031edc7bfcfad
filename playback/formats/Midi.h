#pragma once

#include <cstddef>
#include <optional>

#include "playback/formats/MediaFormat.h"

// How GStreamer's MIDI parser (midiparse, 1.22) fares on a file: it takes the whole file as one
// buffer and trusts the lengths in it, so a damaged file makes it read past the buffer's end (a
// crash) or loop for ever on an event it cannot size. Every read it would make, while it measures
// the song and while it plays it, is followed here over the bytes alone.
enum class MidiWalk {
  Inside,   // every read stays inside the bytes (also any file the parser turns down at once)
  PastEnd,  // some read would fall outside them
  Endless,  // the parser would never finish measuring the song
};

MidiWalk WalkMidi(const unsigned char* bytes, std::size_t size);

// Behind tag readers the parser gets `held` bytes of the file, from after the tags in front: the
// worst walk over each place there where a song begins (the type finder chose the parser by it).
MidiWalk WalkMidiWithin(const unsigned char* bytes, std::size_t size, std::size_t held);

// Standard MIDI files and RIFF RMID, played by GStreamer's parser and synthesiser: a file the
// parser would misread is refused (the file cannot be read: nothing to refuse, the parser fails
// on it too).
class Midi final : public MediaFormat {
 public:
  const char* Refusal(MediaFile& file, std::optional<std::size_t> held) const override;
};

inline const Midi kMidi{};
