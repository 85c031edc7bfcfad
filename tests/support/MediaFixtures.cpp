#include "tests/support/MediaFixtures.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "tests/support/MidiFile.h"
#include "tests/support/RunTool.h"
#include "tests/support/WriteFile.h"

namespace {

using Args = std::vector<std::string>;

Args Concat(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Secs(int seconds) {
  return std::to_string(seconds);
}

// A 440 Hz tone through sox into the format its extension (or -t) names.
auto Sox(Args format) {
  return [format](const std::string& path, int seconds) {
    return RunTool(
        Concat(Concat({"sox", "-n"}, format), {path, "synth", Secs(seconds), "sine", "440"}));
  };
}

// A tone (and a test picture, for video) through ffmpeg with these codec options.
auto Ffmpeg(Args codecs, bool video) {
  return [codecs, video](const std::string& path, int seconds) {
    Args args = {
        "ffmpeg", "-nostdin", "-loglevel",
        "error",  "-y",       "-f",
        "lavfi",  "-i",       "sine=frequency=440:sample_rate=44100:duration=" + Secs(seconds)};
    if (video)
      args = Concat(
          args, {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=" + Secs(seconds)});
    return RunTool(Concat(Concat(args, codecs), {path}));
  };
}

auto FfmpegVideoOnly(Args codecs) {
  return [codecs](const std::string& path, int seconds) {
    return RunTool(Concat(Concat({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi",
                                  "-i", "testsrc=size=160x120:rate=25:duration=" + Secs(seconds)},
                                 codecs),
                          {path}));
  };
}

// LAME from a WAV tone: it writes a Xing/Info header unless -t is given.
auto Lame(Args options) {
  return [options](const std::string& path, int seconds) {
    const std::string wav = path + ".source.wav";
    const bool ok = Sox({"-r", "44100", "-c", "2", "-b", "16"})(wav, seconds) &&
                    RunTool(Concat(Concat({"lame", "--quiet"}, options), {wav, path}));
    std::remove(wav.c_str());
    return ok;
  };
}

auto Midi(bool riff) {
  return [riff](const std::string& path, int seconds) {
    WriteFile(path, riff ? RiffMidiBytes(2 * seconds) : MidiBytes(2 * seconds));
    return true;
  };
}

const Args kMpegPs = {"-c:v", "mpeg1video", "-c:a", "mp2", "-f", "mpeg"};
const Args kAsf = {"-c:v", "wmv2", "-c:a", "wmav2", "-f", "asf"};

}  // namespace

const std::vector<MediaType>& MediaTypes() {
  static const std::vector<MediaType> types = {
      {"wav", ".wav", Sox({"-r", "44100", "-c", "2", "-b", "16"})},
      {"snd", ".snd", Sox({"-r", "22050", "-c", "1", "-b", "16", "-e", "signed"})},
      {"au", ".au", Sox({"-r", "8000", "-c", "1", "-e", "mu-law"})},
      {"aif", ".aif", Sox({"-r", "44100", "-c", "2", "-b", "16", "-t", "aiff"})},
      {"aifc", ".aifc", Sox({"-r", "22050", "-c", "1", "-b", "16", "-t", "aifc"})},
      {"aiff", ".aiff", Sox({"-r", "48000", "-c", "2", "-b", "16", "-t", "aiff"})},
      {"mp3_vbr_xing", ".mp3", Lame({"-V", "4"})},
      {"mp3_vbr_no_xing", ".mp3", Lame({"-V", "4", "-t"})},
      {"mp3_cbr_no_xing_id3", ".mp3", Lame({"-b", "128", "-t", "--id3v2-only", "--tt", "Tone"})},
      {"mp2", ".mp2", Ffmpeg({"-c:a", "mp2", "-b:a", "192k", "-f", "mp2"}, false)},
      {"mpa", ".mpa", Lame({"--resample", "24", "-b", "64", "-t"})},
      {"ogg", ".ogg", Ffmpeg({"-c:a", "libvorbis", "-f", "ogg"}, false)},
      {"ogm", ".ogm", Ffmpeg({"-c:v", "libtheora", "-c:a", "libvorbis", "-f", "ogg"}, true)},
      {"mid", ".mid", Midi(false)},
      {"midi", ".midi", Midi(false)},
      {"rmi", ".rmi", Midi(true)},
      {"mpeg", ".mpeg", Ffmpeg(kMpegPs, true)},
      {"mpg", ".mpg", Ffmpeg(kMpegPs, true)},
      {"mpe", ".mpe", Ffmpeg(kMpegPs, true)},
      {"vob", ".vob", Ffmpeg({"-c:v", "mpeg2video", "-c:a", "ac3", "-f", "vob"}, true)},
      {"m1v", ".m1v", FfmpegVideoOnly({"-c:v", "mpeg1video", "-f", "mpeg1video"})},
      {"wma", ".wma", Ffmpeg({"-c:a", "wmav2", "-f", "asf"}, false)},
      {"asf", ".asf", Ffmpeg({"-c:v", "wmv1", "-c:a", "wmav1", "-f", "asf"}, true)},
      {"wm", ".wm", Ffmpeg(kAsf, true)},
      {"wmv", ".wmv", Ffmpeg(kAsf, true)},
      {"avi", ".avi", Ffmpeg({"-c:v", "mjpeg", "-c:a", "pcm_s16le", "-f", "avi"}, true)},
      {"wmd", ".wmd", nullptr,
       "a Windows Media Download package is a ZIP of media, playlist and skin; no GStreamer "
       "element on Debian unpacks it, and nothing here makes one"},
  };
  return types;
}

const MediaType& MediaTypeNamed(const std::string& name) {
  for (const MediaType& t : MediaTypes())
    if (t.name == name) return t;
  throw std::invalid_argument("no media type " + name);
}

std::string MakeFixture(const std::string& typeName, const std::string& dir, int seconds,
                        const std::string& fileName) {
  const MediaType& type = MediaTypeNamed(typeName);
  const std::string path = dir + "/" + (fileName.empty() ? "sample" + type.extension : fileName);
  if (!type.make || !type.make(path, seconds))
    throw std::runtime_error("cannot make a " + typeName + " sample at " + path);
  return path;
}

void MakeTaggedFixture(const std::string& path, int seconds, const MediaTags& tags) {
  const bool mp3 = path.ends_with(".mp3");
  if (!mp3 && !path.ends_with(".ogg")) throw std::invalid_argument("no tagged sample " + path);
  Args codec = mp3 ? Args{"-c:a", "libmp3lame", "-id3v2_version", "3"} : Args{"-c:a", "libvorbis"};
  const std::pair<const char*, std::string> fields[] = {
      {"title", tags.title},
      {"artist", tags.artist},
      {"album", tags.album},
      {"track", tags.track != 0 ? std::to_string(tags.track) : ""}};
  for (const auto& [key, value] : fields)
    if (!value.empty()) codec = Concat(codec, {"-metadata", std::string(key) + "=" + value});
  if (!Ffmpeg(codec, false)(path, seconds))
    throw std::runtime_error("cannot make a tagged sample at " + path);
}
