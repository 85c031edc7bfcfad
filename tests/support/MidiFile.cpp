#include "tests/support/MidiFile.h"

#include <cstdint>

#include "tests/support/Bytes.h"

namespace {

constexpr int kTicksPerQuarter = 480;

void VarLen(std::string& out, std::uint32_t value) {
  char groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<char>(value & 0x7F);
    value >>= 7;
  } while (value);
  while (n-- > 0) out.push_back(static_cast<char>(groups[n] | (n ? 0x80 : 0)));
}

void Event(std::string& out, std::uint32_t delta, std::initializer_list<int> bytes) {
  VarLen(out, delta);
  for (int b : bytes) out.push_back(static_cast<char>(b));
}

}  // namespace

std::string MidiBytes(int halfSeconds) {
  std::string track;
  Event(track, 0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // tempo: 500000 us per quarter
  Event(track, 0, {0xC0, 0x00});                          // piano
  for (int i = 0; i < halfSeconds; ++i) {
    const int note = 60 + (i * 2) % 12;
    Event(track, 0, {0x90, note, 100});
    Event(track, kTicksPerQuarter, {0x80, note, 0});
  }
  Event(track, 0, {0xFF, 0x2F, 0x00});  // end of track

  std::string file = "MThd";
  file += BigEndian(6, 4);
  file += BigEndian(0, 2);  // one track
  file += BigEndian(1, 2);
  file += BigEndian(kTicksPerQuarter, 2);
  file += "MTrk";
  file += BigEndian(static_cast<std::uint32_t>(track.size()), 4);
  return file + track;
}

std::string RiffMidiBytes(int halfSeconds) {
  const std::string smf = MidiBytes(halfSeconds);
  std::string data = "data";
  data += LittleEndian(smf.size(), 4);
  data += smf;
  if (data.size() % 2) data.push_back('\0');
  std::string file = "RIFF";
  file += LittleEndian(4 + data.size(), 4);
  return file + "RMID" + data;
}
