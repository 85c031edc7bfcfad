#include "desktop/PlayerState.h"

#include "playback/ModuleState.h"
#include "ui/Form1.h"

namespace {

// The device counts in milliseconds.
constexpr std::int64_t kMicrosecondsPerUnit = 1000;

}  // namespace

PlayerState StateOf(const TForm1& form) {
  PlayerState state;
  if (form.play1->Visible())
    state.status = "Playing";
  else if (form.play2->Visible())
    state.status = "Paused";
  state.canPlay = !form.play0->Visible();
  state.canPause = Unit1.PlayStarted == 1;
  state.hasTrack = form.MediaPlayer1->DeviceOpen();
  state.jumps = form.MediaPlayer1->Jumps();
  if (state.hasTrack) {
    // After a failed open the device is closed, so these name the file that did open. The tags
    // may come while it plays, so they are asked each time.
    const MediaTags tags = form.MediaPlayer1->Tags();
    state.path = form.MediaPlayer1->FileName;
    state.title = tags.title.empty() ? Unit1.MediaName : tags.title;
    state.artist = tags.artist;
    state.album = tags.album;
    state.track = tags.track;
    state.lengthUs = Unit1.MediaLength * kMicrosecondsPerUnit;
  }
  return state;
}

std::int64_t PositionUsOf(const TForm1& form) {
  // The last tick's reading: asking the device here would be a call outside every handler.
  return form.MediaPlayer1->DeviceOpen() ? Unit1.MediaPosition * kMicrosecondsPerUnit : 0;
}

std::int64_t DevicePositionUsOf(const TForm1& form) {
  return std::int64_t{form.MediaPlayer1->Position()} * kMicrosecondsPerUnit;
}
