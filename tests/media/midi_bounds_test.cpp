#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "playback/formats/Midi.h"
#include "tests/support/Bytes.h"
#include "tests/support/MidiFile.h"

namespace {

std::string Header(int tracks) {
  return "MThd" + BigEndian(6, 4) + BigEndian(1, 2) + BigEndian(tracks, 2) + BigEndian(480, 2);
}

std::string Track(const std::string& events) {
  return "MTrk" + BigEndian(events.size(), 4) + events;
}

// A format-1 file of these tracks' events, each chunk's length its own.
std::string Smf(const std::vector<std::string>& tracks) {
  std::string file = Header(static_cast<int>(tracks.size()));
  for (const std::string& t : tracks) file += Track(t);
  return file;
}

const std::string kNotes = ByteList({0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x00});
const std::string kEnd = ByteList({0x00, 0xFF, 0x2F, 0x00});

// An SMF in a RIFF RMID whose RIFF size and data chunk length are given.
std::string Rmid(const std::string& smf, std::uint32_t riffSize, std::uint32_t dataLength) {
  return "RIFF" + LittleEndian(riffSize, 4) + "RMID" + "data" + LittleEndian(dataLength, 4) + smf;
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
      {"last_note_cut", Smf({kNotes + ByteList({0x00, 0x90, 0x3C})}), MidiWalk::PastEnd},
      // With running status the parser sends the byte after the event too.
      {"last_running_note_cut", Smf({kNotes + ByteList({0x00, 0x3E})}), MidiWalk::PastEnd},
      {"last_running_note_whole", Smf({kNotes + ByteList({0x00, 0x3E, 0x64})}), MidiWalk::PastEnd},
      // The same reads land in the next track's chunk, inside the file.
      {"middle_note_cut", Smf({kNotes + ByteList({0x00, 0x90, 0x3C}), kNotes + kEnd}),
       MidiWalk::Inside},
      {"tempo_of_length_0_at_the_end", Smf({kNotes + ByteList({0x00, 0xFF, 0x51, 0x00})}),
       MidiWalk::PastEnd},
      {"tempo_of_length_0_then_more", Smf({ByteList({0x00, 0xFF, 0x51, 0x00}) + kNotes + kEnd}),
       MidiWalk::Inside},
      // A meta event's length is checked against the track: the parser stops playing there.
      {"meta_text_past_the_end", Smf({kNotes + ByteList({0x00, 0xFF, 0x01, 0x20, 0x61, 0x62})}),
       MidiWalk::Inside},
      // Past a sysex it cannot fit it skips only the status byte, and reads its bytes as events.
      {"sysex_past_the_end", Smf({kNotes + ByteList({0x00, 0xF0, 0x20, 0x01, 0x02})}),
       MidiWalk::PastEnd},
      {"meta_status_last", Smf({kNotes + ByteList({0x00, 0xFF})}), MidiWalk::PastEnd},
      {"delta_time_cut", Smf({kNotes + kEnd + ByteList({0x81})}), MidiWalk::PastEnd},
      // An event the parser cannot size: it measures the track for ever.
      {"undefined_event", Smf({kNotes + ByteList({0x00, 0xF1}) + kEnd}), MidiWalk::Endless},
      {"empty", "", MidiWalk::Inside},
      {"riff_wave", "RIFF" + LittleEndian(4, 4) + "WAVE", MidiWalk::Inside},
  };
  // A track length that wraps the parser's 32-bit check runs the track gigabytes on.
  for (std::uint32_t length = 0xFFFF'FFF8; length != 0; ++length) {
    cases.push_back({"wrapped_track_length",
                     Header(1) + "MTrk" + BigEndian(length, 4) + kNotes + kEnd, MidiWalk::PastEnd});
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
           {Smf({kNotes + ByteList({0x00, 0x90, 0x3C})}), MidiWalk::PastEnd}}) {
    const std::string file = tag + song + end;
    EXPECT_EQ(WalkMidiWithin(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                             song.size()),
              walk);
  }
}

}  // namespace
