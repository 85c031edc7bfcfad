#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "playback/gst/MidiBounds.h"
#include "tests/support/MidiFile.h"

namespace {

std::string Big(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

std::string Little32(std::uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

std::string Header(int tracks) {
  return "MThd" + Big(6, 4) + Big(1, 2) + Big(tracks, 2) + Big(480, 2);
}

std::string Track(const std::string& events) {
  return "MTrk" + Big(static_cast<std::uint32_t>(events.size()), 4) + events;
}

// A format-1 file of these tracks' events, each chunk's length its own.
std::string Smf(const std::vector<std::string>& tracks) {
  std::string file = Header(static_cast<int>(tracks.size()));
  for (const std::string& t : tracks) file += Track(t);
  return file;
}

const std::string kNotes = Bytes({0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x00});
const std::string kEnd = Bytes({0x00, 0xFF, 0x2F, 0x00});

// An SMF in a RIFF RMID whose RIFF size and data chunk length are given.
std::string Rmid(const std::string& smf, std::uint32_t riffSize, std::uint32_t dataLength) {
  return "RIFF" + Little32(riffSize) + "RMID" + "data" + Little32(dataLength) + smf;
}

struct Case {
  const char* name;
  std::string bytes;
  MidiWalk walk;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::vector<Case> Cases() {
  const std::string song = MidiBytes(4);
  const std::string rmid = RiffMidiBytes(4);
  const auto held = static_cast<std::uint32_t>(song.size());
  std::vector<Case> cases = {
      {"smf", song, MidiWalk::Inside},
      {"rmid", rmid, MidiWalk::Inside},
      {"two_tracks", Smf({kNotes + kEnd, kNotes + kNotes + kEnd}), MidiWalk::Inside},
      // Its RIFF sizes claim seven bytes more: the last note plays from past the end.
      {"rmid_cut_short", RiffMidiBytes(2).substr(0, 67), MidiWalk::PastEnd},
      // The RIFF size is the file's (not 8 less), and the data chunk follows it past the end.
      {"rmid_size_of_the_file", Rmid(song, held + 20, held + 12), MidiWalk::PastEnd},
      {"rmid_data_past_the_file", Rmid(song, held + 20, held + 8), MidiWalk::PastEnd},
      // Too few bytes past the end for a chunk header: the parser stops before reading them.
      {"rmid_data_a_little_long", Rmid(song, held + 20, held + 4), MidiWalk::Inside},
      // A RIFF size past the file is refused by the parser itself.
      {"rmid_size_past_the_file", Rmid(song, held + 21, held), MidiWalk::Inside},
      {"last_note_cut", Smf({kNotes + Bytes({0x00, 0x90, 0x3C})}), MidiWalk::PastEnd},
      // With running status the parser sends the byte after the event too.
      {"last_running_note_cut", Smf({kNotes + Bytes({0x00, 0x3E})}), MidiWalk::PastEnd},
      {"last_running_note_whole", Smf({kNotes + Bytes({0x00, 0x3E, 0x64})}), MidiWalk::PastEnd},
      // The same reads land in the next track's chunk, inside the file.
      {"middle_note_cut", Smf({kNotes + Bytes({0x00, 0x90, 0x3C}), kNotes + kEnd}),
       MidiWalk::Inside},
      {"tempo_of_length_0_at_the_end", Smf({kNotes + Bytes({0x00, 0xFF, 0x51, 0x00})}),
       MidiWalk::PastEnd},
      {"tempo_of_length_0_then_more", Smf({Bytes({0x00, 0xFF, 0x51, 0x00}) + kNotes + kEnd}),
       MidiWalk::Inside},
      // A meta event's length is checked against the track: the parser stops playing there.
      {"meta_text_past_the_end", Smf({kNotes + Bytes({0x00, 0xFF, 0x01, 0x20, 0x61, 0x62})}),
       MidiWalk::Inside},
      // Past a sysex it cannot fit it skips only the status byte, and reads its bytes as events.
      {"sysex_past_the_end", Smf({kNotes + Bytes({0x00, 0xF0, 0x20, 0x01, 0x02})}),
       MidiWalk::PastEnd},
      {"meta_status_last", Smf({kNotes + Bytes({0x00, 0xFF})}), MidiWalk::PastEnd},
      {"delta_time_cut", Smf({kNotes + kEnd + Bytes({0x81})}), MidiWalk::PastEnd},
      // An event the parser cannot size: it measures the track for ever.
      {"undefined_event", Smf({kNotes + Bytes({0x00, 0xF1}) + kEnd}), MidiWalk::Endless},
      {"empty", "", MidiWalk::Inside},
      {"riff_wave", "RIFF" + Little32(4) + "WAVE", MidiWalk::Inside},
  };
  // A track length that wraps the parser's 32-bit check runs the track gigabytes on.
  for (std::uint32_t length = 0xFFFF'FFF8; length != 0; ++length) {
    cases.push_back({"wrapped_track_length", Header(1) + "MTrk" + Big(length, 4) + kNotes + kEnd,
                     MidiWalk::PastEnd});
  }
  return cases;
}

class MidiBoundsTest : public ::testing::TestWithParam<Case> {};

TEST_P(MidiBoundsTest, RefusesAnyReadOutsideTheBytes) {
  const Case& c = GetParam();
  EXPECT_EQ(WalkMidi(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
            c.walk);
}

INSTANTIATE_TEST_SUITE_P(Files, MidiBoundsTest, ::testing::ValuesIn(Cases()));

}  // namespace

namespace {

// Behind a tag reader the parser gets the bytes between the tags, and the walk finds the song
// there.
TEST(MidiBoundsWithin, WalksTheSongBetweenTheTags) {
  const std::string tag = "ID3" + std::string(20, '\0');
  const std::string end = "TAG" + std::string(125, ' ');
  for (const auto& [song, walk] : std::vector<std::pair<std::string, MidiWalk>>{
           {MidiBytes(2), MidiWalk::Inside},
           {RiffMidiBytes(2), MidiWalk::Inside},
           {RiffMidiBytes(2).substr(0, 67), MidiWalk::PastEnd},
           {Smf({kNotes + Bytes({0x00, 0x90, 0x3C})}), MidiWalk::PastEnd}}) {
    const std::string file = tag + song + end;
    EXPECT_EQ(WalkMidiWithin(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                             song.size()),
              walk);
  }
}

}  // namespace
