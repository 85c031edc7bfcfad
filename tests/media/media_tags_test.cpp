#include <gtest/gtest.h>

#include <string>

#include "playback/MediaPlayer.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

namespace {

struct TaggedCase {
  const char* name;
  const char* extension;
  MediaTags tags;
};

void PrintTo(const TaggedCase& c, std::ostream* out) {
  *out << c.name;
}

const MediaTags kFull{"Песня ветра", "Ансамбль «Север»", "Дороги", 7};

const TaggedCase kCases[] = {
    {"mp3_id3v2", ".mp3", kFull},
    {"ogg_vorbis_comments", ".ogg", kFull},
    {"ogg_title_only", ".ogg", {"Only a title", "", "", 0}},
    {"ogg_untagged", ".ogg", {}},
};

class MediaTagsTest : public ::testing::TestWithParam<TaggedCase> {};

// What the file's tags say is known once it is open, in UTF-8, and nothing it does not say: not
// even what the medium open before it said.
TEST_P(MediaTagsTest, AreTheFilesOwnOnceItIsOpen) {
  const TaggedCase& c = GetParam();
  TempDir dir;
  const std::string before = dir.File("before.mp3");
  const std::string path = dir.File(std::string("tagged") + c.extension);
  MakeTaggedFixture(before, 1, {"Before", "Someone", "Else", 3});
  MakeTaggedFixture(path, 1, c.tags);
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = before;
  player.Open();
  ASSERT_EQ(player.Tags().title, "Before");

  player.FileName = path;
  player.Open();
  const MediaTags tags = player.Tags();
  EXPECT_EQ(tags.title, c.tags.title);
  EXPECT_EQ(tags.artist, c.tags.artist);
  EXPECT_EQ(tags.album, c.tags.album);
  EXPECT_EQ(tags.track, c.tags.track);
}

INSTANTIATE_TEST_SUITE_P(Samples, MediaTagsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
