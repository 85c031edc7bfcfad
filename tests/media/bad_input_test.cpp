#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "playback/DeviceWords.h"
#include "playback/MediaPlayer.h"
#include "tests/media/Unprivileged.h"
#include "tests/support/Bytes.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/MidiFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

namespace {

using namespace std::chrono_literals;

enum class Outcome { Fails, Plays };

struct BadInput {
  std::string name;
  // Makes the path in dir; returns it.
  std::function<std::string(const std::string& dir)> make;
  Outcome outcome;
  bool unprivileged = false;  // opened with the file permissions enforced
  std::string error = {};     // the device's words, where they tell the user what to do
};

void PrintTo(const BadInput& input, std::ostream* out) {
  *out << input.name;
}

std::string Bytes(std::size_t count) {
  std::mt19937 random(20240601);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string Make(const std::string& dir, const std::string& name, const std::string& bytes) {
  WriteFile(dir + "/" + name, bytes);
  return dir + "/" + name;
}

std::string ReadAll(const std::string& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::FILE* f = std::fopen(path.c_str(), "rb");
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  bytes.resize(got);
  return bytes;
}

std::string Atom(const std::string& type, const std::string& body) {
  return BigEndian(8 + body.size(), 4) + type + body;
}

// A QuickTime reference movie: no media of its own, only a link to play instead.
std::string ReferenceMovie(const std::string& link) {
  const std::string rdrf =
      Atom("rdrf", std::string(4, '\0') + "url " + BigEndian(link.size(), 4) + link);
  return Atom("moov", Atom("rmra", Atom("rmda", rdrf)));
}

// A reference movie named .avi beside the file it links to, by URI or by a bare relative name.
BadInput Redirect(const std::string& test, bool byUri) {
  return {test,
          [byUri](const std::string& d) {
            const std::string target = MakeFixture("wav", d, 1, "other.wav");
            return Make(d, "chosen.avi", ReferenceMovie(byUri ? "file://" + target : "other.wav"));
          },
          Outcome::Fails, false, kRedirectRefused};
}

// An ID3v2.3 tag holding one short title (small enough that its sizes need no sync-safe spelling).
std::string Id3Tag() {
  const std::string title = std::string(1, '\0') + "title";
  const std::string frame = "TIT2" + BigEndian(title.size(), 4) + std::string(2, '\0') + title;
  return std::string("ID3\x03\x00\x00", 6) + BigEndian(frame.size(), 4) + frame;
}

// A valid one-second WAV under a name that is hard to turn into a URI.
BadInput Named(const std::string& test, const std::string& fileName) {
  return {test, [fileName](const std::string& dir) { return MakeFixture("wav", dir, 1, fileName); },
          Outcome::Plays};
}

// A MIDI song whose one track's length wraps GStreamer's 32-bit check, named as anything else.
std::string WrappedMidi() {
  const std::string song = MidiBytes(2);
  const std::size_t length = 14 + 4;  // MThd's chunk, then MTrk's name
  return song.substr(0, length) + BigEndian(0xFFFF'FFF8, 4) + song.substr(length + 4);
}

// A song whose program change is an undefined event: the parser cannot skip it, and never stops.
std::string EndlessMidi() {
  std::string song = MidiBytes(2);
  song[30] = '\xF1';
  return song;
}

const std::vector<BadInput>& BadInputs() {
  static const std::vector<BadInput> inputs = {
      {"text_named_mp3", [](const std::string& d) { return Make(d, "song.mp3", "not a song\n"); },
       Outcome::Fails},
      {"random_bytes", [](const std::string& d) { return Make(d, "noise.wav", Bytes(65536)); },
       Outcome::Fails},
      {"zero_bytes", [](const std::string& d) { return Make(d, "empty.mp3", ""); }, Outcome::Fails},
      {"truncated_mp3",
       [](const std::string& d) {
         const std::string whole = MakeFixture("mp3_vbr_no_xing", d, 2, "whole.mp3");
         const std::string bytes = ReadAll(whole);
         return Make(d, "cut.mp3", bytes.substr(0, bytes.size() / 2 + 77));
       },
       Outcome::Plays},
      {"directory",
       [](const std::string& d) {
         std::filesystem::create_directory(d + "/album.mp3");
         return d + "/album.mp3";
       },
       Outcome::Fails},
      {"missing_path", [](const std::string& d) { return d + "/gone.wav"; }, Outcome::Fails, false,
       kResourceNotFound},
      // The name the desktop hands back when it cannot read a file's own: not "not found".
      {"name_lost_in_decoding",
       [](const std::string& d) {
         MakeFixture("wav", d, 1, "caf\xE9.wav");
         return d + "/caf\xEF\xBF\xBD.wav";
       },
       Outcome::Fails, false, kUnreadableName},
      {"fifo_without_writer",
       [](const std::string& d) {
         mkfifo((d + "/pipe.wav").c_str(), 0644);
         return d + "/pipe.wav";
       },
       Outcome::Fails},
      Redirect("reference_movie_by_uri", true),
      Redirect("reference_movie_by_relative_name", false),
      // Ten thousand tags in front of a second of sound: each would cost a tag reader.
      {"stacked_id3_tags",
       [](const std::string& d) {
         const std::string sound = ReadAll(MakeFixture("mp3_vbr_no_xing", d, 1, "sound.mp3"));
         std::string tags;
         for (int i = 0; i < 10'000; ++i) tags += Id3Tag();
         return Make(d, "tagged.mp3", tags + sound);
       },
       Outcome::Fails, false, kTooManyTags},
      {"a_few_stacked_id3_tags",
       [](const std::string& d) {
         const std::string sound = ReadAll(MakeFixture("mp3_vbr_no_xing", d, 1, "sound.mp3"));
         return Make(d, "retagged.mp3", Id3Tag() + Id3Tag() + Id3Tag() + sound);
       },
       Outcome::Plays},
      // Its RIFF sizes claim seven bytes more than it holds.
      {"riff_midi_cut_short",
       [](const std::string& d) { return Make(d, "song.rmi", RiffMidiBytes(2).substr(0, 67)); },
       Outcome::Fails, false, kMidiPastEnd},
      {"midi_track_length_wrapped",
       [](const std::string& d) { return Make(d, "song.dat", WrappedMidi()); }, Outcome::Fails,
       false, kMidiPastEnd},
      {"midi_event_without_length",
       [](const std::string& d) { return Make(d, "song.mid", EndlessMidi()); }, Outcome::Fails,
       false, kMidiEndless},
      // Behind a tag the parser gets the bytes after it.
      {"tagged_riff_midi_cut_short",
       [](const std::string& d) {
         return Make(d, "song.rmi", Id3Tag() + RiffMidiBytes(2).substr(0, 67));
       },
       Outcome::Fails, false, kMidiPastEnd},
      {"tagged_midi",
       [](const std::string& d) { return Make(d, "song.mid", Id3Tag() + MidiBytes(2)); },
       Outcome::Plays},
      {"midi_named_ogg", [](const std::string& d) { return Make(d, "song.ogg", MidiBytes(2)); },
       Outcome::Plays},
      {"device_node", [](const std::string&) { return std::string("/dev/zero"); }, Outcome::Fails},
      {"unreadable",
       [](const std::string& d) {
         const std::string path = MakeFixture("wav", d, 1, "locked.wav");
         chmod(path.c_str(), 0);
         return path;
       },
       Outcome::Fails, true},
      {"wav_named_mp3",
       [](const std::string& d) {
         const std::string wav = MakeFixture("wav", d, 1, "wave.wav");
         std::filesystem::rename(wav, d + "/wave.mp3");
         return d + "/wave.mp3";
       },
       Outcome::Plays},
      {"symlink_to_a_file",
       [](const std::string& d) {
         const std::string target = MakeFixture("wav", d, 1, "target.wav");
         std::filesystem::create_symlink(target, d + "/link.wav");
         return d + "/link.wav";
       },
       Outcome::Plays},
      Named("name_with_spaces", "my  song .wav"),
      Named("name_with_hash", "track #1.wav"),
      Named("name_with_question_mark", "why?.wav"),
      Named("name_with_percent", "100%41%zz.wav"),
      Named("name_with_ampersand", "rock&roll.wav"),
      Named("cyrillic_name", "Кино — Группа крови.wav"),
      Named("name_not_utf8", "caf\xE9 \xFF.wav"),
  };
  return inputs;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, FailsInTheLayersWordsLeavingNoDeviceOpenOrPlaysWhenValid) {
  const BadInput& input = GetParam();
  TempDir dir;
  // Bad input meets the product's own bound, so that an open that stalls for longer than the
  // player waits shows here; valid files get the test's looser one for loaded machines.
  TMediaPlayer player(input.outcome == Outcome::Fails
                          ? GstBackendFactory({.fakeAudio = true, .fakeVideo = true})
                          : FakeSinkBackend());
  player.FileName = input.make(dir.Path());

  std::optional<FilePermissionsEnforced> enforced;
  if (input.unprivileged) {
    enforced.emplace();
    if (!enforced->Active() || access(player.FileName.c_str(), F_OK) != 0 ||
        std::fopen(player.FileName.c_str(), "rb") != nullptr)
      GTEST_SKIP() << "cannot make a file unreadable to this process";
  }
  std::string error;
  try {
    player.Open();
  } catch (const EMCIDeviceError& e) {
    error = e.Message();
  }
  RecordProperty("error", error);
  enforced.reset();

  if (input.outcome == Outcome::Fails) {
    EXPECT_FALSE(error.empty()) << "opened";
    if (!input.error.empty()) {
      EXPECT_EQ(error, input.error);
    }
    EXPECT_NE(error, kUnknownErrorCode) << "the layer's own words are lost";
    // Bad input is refused at once, by what it holds; waiting it out is for stalled reads.
    EXPECT_EQ(error.find("did not open"), std::string::npos) << error;
    EXPECT_FALSE(player.DeviceOpen());
    EXPECT_EQ(player.Position(), 0);
    EXPECT_THROW(player.Play(), EMCIDeviceError);
    return;
  }
  ASSERT_EQ(error, "");
  EXPECT_GT(player.TrackLength(1), 0);
  player.Play();
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(player.Position(), 100);
  player.Close();
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInputTest, ::testing::ValuesIn(BadInputs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
