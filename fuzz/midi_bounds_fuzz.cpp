// The walk that follows GStreamer's MIDI parser over a file's bytes, over any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "playback/formats/Midi.h"
#include "tests/support/Bytes.h"

namespace {

MidiWalk Walk(const std::string& bytes) {
  return WalkMidi(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string song(reinterpret_cast<const char*>(data), size);
  const MidiWalk walk = Walk(song);
  if (song.compare(0, 4, "RIFF") == 0) return 0;
  // The same song as the one data chunk of a RIFF RMID, with no pad byte after it: the parser
  // reads the same bytes, 20 further on, and stops at the same end.
  const std::string rmid =
      "RIFF" + LittleEndian(size + 12, 4) + "RMID" + "data" + LittleEndian(size, 4) + song;
  Require(Walk(rmid) == walk, "a song reads the same in a RIFF RMID");
  return 0;
}
