// Writes the seed corpus of every fuzz target, made by code so that no binary is kept in the
// repository: make_seeds DIR makes DIR/<target>/<n> for each target.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/Bytes.h"
#include "tests/support/MidiFile.h"

namespace {

using Seeds = std::vector<std::string>;

// Frames of one MPEG audio stream: a header and a silent body of the header's frame length.
std::string Frames(unsigned char versionLayer, unsigned char rateBits, std::size_t frameBytes,
                   int count) {
  std::string frame(frameBytes, '\0');
  frame[0] = '\xFF';
  frame[1] = static_cast<char>(versionLayer);
  frame[2] = static_cast<char>(rateBits);
  std::string stream;
  for (int i = 0; i < count; ++i) stream += frame;
  return stream;
}

// An ID3v2.4 tag with a body of `body` bytes; flags 0x10 adds a footer.
std::string Id3v2(std::size_t body, unsigned char flags = 0) {
  std::string tag = "ID3\x04";
  tag += '\0';
  tag += static_cast<char>(flags);
  for (int shift : {21, 14, 7, 0}) tag += static_cast<char>((body >> shift) & 0x7F);
  tag += std::string(body, '\0');
  if (flags & 0x10) tag += "3DI" + tag.substr(3, 7);
  return tag;
}

// A stereo MPEG-1 Info frame of 417 bytes with LAME's tag behind the Xing fields the flags name.
std::string LameInfo(std::uint32_t flags, std::uint32_t frames, int delay, int padding) {
  std::string info = Frames(0xFB, 0x90, 417, 1);
  std::size_t at = 4 + 32;
  info.replace(at, 4, "Info");
  PutBigEndian(info, at + 4, flags, 4);
  at += 8;
  if (flags & 1) PutBigEndian(info, at, frames, 4);
  at += ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) +
        ((flags & 8) ? 4 : 0);
  info.replace(at, 9, "LAME3.100");
  PutBigEndian(info, at + 21, (static_cast<std::uint32_t>(delay) << 12) | padding, 3);
  return info;
}

Seeds MpegAudio() {
  const std::string mpeg1 = Frames(0xFB, 0x90, 417, 12);  // layer III, 128 kbit/s, 44.1 kHz
  std::string xing = mpeg1.substr(0, 417);
  std::memcpy(&xing[4 + 32], "Xing", 4);
  std::string vbri = mpeg1.substr(0, 417);
  std::memcpy(&vbri[36], "VBRI", 4);
  const std::string v1tag = "TAG" + std::string(125, ' ');
  return {
      mpeg1,
      Frames(0xF3, 0x14, 24, 20),  // MPEG-2 layer III, 8 kbit/s, 24 kHz
      Frames(0xE3, 0x14, 48, 10),  // MPEG-2.5 layer III, 8 kbit/s, 11.025 kHz
      Frames(0xFD, 0x14, 96, 10),  // MPEG-1 layer II, 32 kbit/s, 48 kHz
      Frames(0xFF, 0x14, 32, 10),  // MPEG-1 layer I, 32 kbit/s, 48 kHz
      Frames(0xFB, 0x00, 417, 4),  // free format: no frame lengths
      Id3v2(30) + mpeg1,
      Id3v2(10) + Id3v2(20, 0x10) + mpeg1,
      xing + mpeg1,
      vbri + mpeg1,
      LameInfo(0x0F, 12, 576, 1000) + mpeg1,
      LameInfo(0x03, 12, 576, 1000) + mpeg1,
      LameInfo(0x01, 1, 576, 4095) + mpeg1.substr(0, 417),  // nothing plays
      LameInfo(0x0F, 4, 576, 100) + mpeg1,                  // more frames than the tag says
      mpeg1 + v1tag,
      "junk\xFF\xFB" + mpeg1 + mpeg1.substr(0, 200),     // junk before, a cut frame after
      mpeg1.substr(0, 417) + Frames(0xF3, 0x14, 24, 3),  // two streams that do not match
      std::string(),
  };
}

std::string SamplesAndRate(std::uint64_t samples, std::uint32_t rate) {
  std::string bytes(sizeof samples + sizeof rate, '\0');
  // The target halves the count and takes the rate modulo INT_MAX, plus one.
  samples <<= 1;
  rate -= 1;
  std::memcpy(&bytes[0], &samples, sizeof samples);
  std::memcpy(&bytes[sizeof samples], &rate, sizeof rate);
  return bytes;
}

Seeds SampleTime() {
  return {SamplesAndRate(1, 44100),
          SamplesAndRate(44100, 44100),
          SamplesAndRate(9'331'200'000, 48000),
          SamplesAndRate(28'800'000'001, 8000),
          SamplesAndRate(0x3FFFFFFFFFFFFFFF, 8000),
          SamplesAndRate(0x3FFFFFFFFFFFFFFF, 1)};
}

// File names as users have them, and as a foreign system or a broken copy leaves them.
Seeds Names() {
  return {
      "tone.wav",
      "Музыка — тест.mp3",
      "caf\xE9.wav",                     // Latin-1
      "\xC0\xAF overlong.mid",           // an overlong '/'
      "\xED\xA0\x80 surrogate.ogg",      // a UTF-16 surrogate
      "\xF0\x9F\x8E\xB5 note.mp3",       // four bytes
      "cut \xE2\x82",                    // a sequence cut short
      "\xEF\xBF\xBD replacement.avi",    // U+FFFD itself
      "\xF4\x90\x80\x80 past U+10FFFF",  // beyond Unicode
      "# ? %41 %zz spaces.wav",
  };
}

Seeds Paths() {
  Seeds paths = {"/home/user/Музыка/a.mp3",
                 "no slash.wav",
                 "/dir/",
                 "/",
                 "a/caf\xE9.wav",
                 "//double//slash",
                 "/tmp/" + std::string(300, 'x') + ".mid"};
  for (const std::string& name : Names()) paths.push_back("/media/" + name);
  return paths;
}

// An AIFF (or AIFF-C) file: COMM for 2 channels of 16 bits at 44.1 kHz, then SSND.
std::string Aiff(bool aifc, std::uint32_t frames, std::size_t bytes, const std::string& codec,
                 bool commFirst = true) {
  const std::string rate = "\x40\x0E\xAC\x44" + std::string(6, '\0');
  std::string comm = BigEndian(2, 2) + BigEndian(frames, 4) + BigEndian(16, 2) + rate;
  if (aifc) comm += codec + "\0";
  const std::string ssnd =
      IffChunk("SSND", BigEndian(0, 4) + BigEndian(0, 4) + std::string(bytes, '\0'));
  const std::string chunks =
      commFirst ? IffChunk("COMM", comm) + ssnd : ssnd + IffChunk("COMM", comm);
  const std::string form = (aifc ? "AIFC" : "AIFF") + chunks;
  return "FORM" + BigEndian(static_cast<std::uint32_t>(form.size()), 4) + form;
}

Seeds AiffFiles() {
  std::string cut = Aiff(false, 1000, 4000, "");
  cut.resize(cut.size() / 2);
  return {Aiff(false, 1000, 4000, ""),          Aiff(true, 1000, 4000, "NONE"),
          Aiff(true, 1000, 4000, "sowt"),       Aiff(true, 1000, 2000, "ulaw"),
          Aiff(true, 1000, 4000, "ima4"),       Aiff(false, 5000, 4000, ""),
          Aiff(false, 1000, 4000, "", false),   cut,
          IffChunk("FORM", "AIFFxxxx") + "junk"};
}

// A WAV header of format `tag`, then a data chunk that says `dataSize` and holds a few bytes.
std::string Wav(int tag, int channels, int bits, std::uint32_t dataSize, bool fmtFirst = true) {
  std::string fmt = LittleEndian(tag, 2) + LittleEndian(channels, 2) + LittleEndian(44100, 4) +
                    LittleEndian(44100 * channels * bits / 8, 4) +
                    LittleEndian(channels * bits / 8, 2) + LittleEndian(bits, 2);
  if (tag == 0xFFFE)
    fmt += LittleEndian(22, 2) + LittleEndian(bits, 2) + LittleEndian(3, 4) + LittleEndian(1, 2) +
           std::string(14, 'G');
  const std::string data = "data" + LittleEndian(dataSize, 4) + std::string(64, '\0');
  const std::string chunks =
      fmtFirst ? RiffChunk("fmt ", fmt) + data : data + RiffChunk("fmt ", fmt);
  return "RIFF" + LittleEndian(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks;
}

Seeds WavHeaders() {
  return {Wav(1, 2, 16, 0xFFFF'FFFF),
          Wav(1, 1, 8, 64),
          Wav(1, 2, 24, 0x8000'0000),
          Wav(3, 2, 32, 0xFFFF'FFFF),
          Wav(6, 1, 8, 0xFFFF'FFFF),
          Wav(7, 1, 8, 64),
          Wav(0xFFFE, 2, 16, 64),
          Wav(1, 2, 16, 64, false),
          Wav(2, 2, 4, 64),
          "RIFF" + LittleEndian(20, 4) + "WAVE" + RiffChunk("LIST", "odd") +
              Wav(1, 2, 16, 64).substr(12)};
}

// The songs the tests make, cut, and with their track's length changed.
Seeds MidiFiles() {
  const std::string song = MidiBytes(4);
  const std::string rmid = RiffMidiBytes(2);
  const std::size_t length = 18;  // of the track's length, after MThd's chunk and MTrk's name
  std::string twoTracks = song;
  twoTracks[9] = 1;  // MThd: format 1, of two tracks
  twoTracks[11] = 2;
  twoTracks += song.substr(14);
  return {song,
          rmid,
          rmid.substr(0, 67),
          song.substr(0, song.size() - 5),
          song.substr(0, length) + BigEndian(0xFFFF'FFF8, 4) + song.substr(length + 4),
          song.substr(0, length) + BigEndian(4, 4) + song.substr(length + 4),
          twoTracks};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::map<std::string, Seeds> targets = {
      {"mpeg_audio_scan", MpegAudio()}, {"aiff_scan", AiffFiles()},
      {"sample_time", SampleTime()},    {"utf8", Names()},
      {"media_name", Paths()},          {"chosen_path", Names()},
      {"wav_layout", WavHeaders()},     {"midi_bounds", MidiFiles()},
  };
  for (const auto& [target, seeds] : targets) {
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / target;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (std::size_t i = 0; i < seeds.size(); ++i)
      std::ofstream(dir / std::to_string(i), std::ios::binary) << seeds[i];
  }
  return 0;
}
