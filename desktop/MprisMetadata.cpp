#include "desktop/MprisMetadata.h"

#include <QDBusObjectPath>
#include <QString>
#include <QStringList>

#include "forms/FileUri.h"

namespace {

// One medium at a time: its id stays the same, and the rest of the metadata tells a new one.
constexpr const char* kTrackId = "/org/example/torvel/Track";
constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

}  // namespace

QVariantMap MprisMetadata(const PlayerState& state) {
  if (!state.hasTrack) return {{"mpris:trackid", QVariant::fromValue(QDBusObjectPath(kNoTrack))}};
  QVariantMap metadata = {{"mpris:trackid", QVariant::fromValue(QDBusObjectPath(kTrackId))},
                          {"xesam:title", QString::fromStdString(state.title)},
                          {"xesam:url", QString::fromStdString(FileUriOf(state.path))},
                          {"mpris:length", qlonglong{state.lengthUs}}};
  // MPRIS asks for a list, though a tag names them in one text.
  if (!state.artist.empty())
    metadata.insert("xesam:artist", QStringList{QString::fromStdString(state.artist)});
  if (!state.album.empty()) metadata.insert("xesam:album", QString::fromStdString(state.album));
  if (state.track != 0) metadata.insert("xesam:trackNumber", int{state.track});
  return metadata;
}
