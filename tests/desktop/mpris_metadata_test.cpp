#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QMetaType>
#include <QStringList>
#include <QVariantMap>

#include "desktop/MprisMetadata.h"
#include "desktop/PlayerState.h"
#include "tests/playback/PlaybackFixture.h"

namespace {

using MprisMetadataTest = PlaybackFixture;

QVariant Track() {
  return QVariant::fromValue(QDBusObjectPath("/org/example/torvel/Track"));
}

// What the tags hold, typed as MPRIS asks (the artists a list of texts, the track a 32-bit
// integer), beside the file and its length; the file's name where there is no title.
TEST_F(MprisMetadataTest, TellsTheTagsWhereTheFileHasThem) {
  Open("/m/song.ogg", 61234, {"Песня ветра", "Ансамбль", "Дороги", 7});
  const QVariantMap tagged = MprisMetadata(StateOf(Form()));
  const QVariantMap expected = {{"mpris:trackid", Track()},
                                {"xesam:title", QString("Песня ветра")},
                                {"xesam:url", QString("file:///m/song.ogg")},
                                {"mpris:length", qlonglong{61234000}},
                                {"xesam:artist", QStringList{"Ансамбль"}},
                                {"xesam:album", QString("Дороги")},
                                {"xesam:trackNumber", 7}};
  EXPECT_EQ(tagged, expected);
  EXPECT_EQ(tagged["xesam:artist"].metaType(), QMetaType::fromType<QStringList>());
  EXPECT_EQ(tagged["xesam:trackNumber"].metaType(), QMetaType::fromType<int>());
  EXPECT_EQ(tagged["mpris:length"].metaType(), QMetaType::fromType<qlonglong>());

  Run(&TForm1::SpeedButton2Click);
  Open("/m/plain.wav", 1000);
  const QVariantMap untagged = {{"mpris:trackid", Track()},
                                {"xesam:title", QString("plain.wav")},
                                {"xesam:url", QString("file:///m/plain.wav")},
                                {"mpris:length", qlonglong{1000000}}};
  EXPECT_EQ(MprisMetadata(StateOf(Form())), untagged);

  Run(&TForm1::SpeedButton2Click);
  const QVariantMap none = {
      {"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/"
                                                            "NoTrack"))}};
  EXPECT_EQ(MprisMetadata(StateOf(Form())), none);
}

// A stream's decoder may tell its tags only once it plays: the state the bus is compared with
// changes with them.
TEST_F(MprisMetadataTest, FollowsTagsThatComeWhilePlaying) {
  Open("/m/stream.ogg", 5000);
  Run(&TForm1::SpeedButton3Click);
  const PlayerState before = StateOf(Form());
  EXPECT_EQ(before.title, "stream.ogg");
  Media().ReadTags({"Late title", "Late artist", "", 2});
  const PlayerState after = StateOf(Form());
  EXPECT_NE(after, before);
  const QVariantMap metadata = MprisMetadata(after);
  EXPECT_EQ(metadata["xesam:title"], QString("Late title"));
  EXPECT_EQ(metadata["xesam:artist"], QStringList{"Late artist"});
  EXPECT_FALSE(metadata.contains("xesam:album"));
  EXPECT_EQ(metadata["xesam:trackNumber"], 2);
}

}  // namespace
