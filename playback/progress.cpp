#include "playback/ModuleState.h"
#include "playback/StopToLoaded.h"
#include "ui/Form1.h"

namespace {

// The end is known only by the position reaching the length exactly: the device stops there. A
// closed device has no end: with a medium of length 0, its reading of 0 would otherwise send the
// end's steps to a device that is not there on every tick, for ever.
bool AtTheEnd(TForm1& form) {
  return Unit1.MediaPosition == Unit1.MediaLength && form.MediaPlayer1->DeviceOpen();
}

}  // namespace

void TForm1::Timer2Timer(TObject*) {
  // A medium that failed in play has stopped where it failed. The window stops as the stop
  // command does, so that it no longer shows a playback that is not there, and the box tells
  // why, once; with repeat on there is no end to start again from. A failure after the stop
  // (reading ahead from the start) waits for the next play, which reads afresh.
  if (Unit1.PlayStarted == 1 && MediaPlayer1->PlaybackFailed()) {
    StopToLoaded(*this);
    MediaPlayer1->RaisePlaybackFailure();
  }
  if (Unit1.RepeatOn == 0) {
    Unit1.MediaPosition = MediaPlayer1->Position();
    ProgressBar1->SetPosition(Unit1.MediaPosition);
    if (AtTheEnd(*this)) {
      // Back to loaded. The bar stays full until the next tick reads the rewound 0.
      StopToLoaded(*this);
    }
    // The bar's held value, not the reading: a bar at 0 means nothing is moving any more, unless
    // the device is playing: a sink slower than one period to start reads 0 at the first tick,
    // and stopping then would leave the end unnoticed.
    if (ProgressBar1->Position() == 0 && MediaPlayer1->Mode() != MediaMode::Playing)
      Timer2->SetEnabled(false);
  }
  if (Unit1.RepeatOn == 1) {
    Unit1.MediaPosition = MediaPlayer1->Position();
    ProgressBar1->SetPosition(Unit1.MediaPosition);
    if (AtTheEnd(*this)) {
      MediaPlayer1->Stop();
      MediaPlayer1->Rewind();
      MediaPlayer1->Play();
    }
  }
}
