#include "playback/ModuleState.h"
#include "playback/StopToLoaded.h"
#include "ui/Form1.h"

void TForm1::Timer2Timer(TObject*) {
  // The end is known only by the position reaching the length exactly: the device stops there.
  if (Unit1.RepeatOn == 0) {
    Unit1.MediaPosition = MediaPlayer1->Position();
    ProgressBar1->SetPosition(Unit1.MediaPosition);
    if (Unit1.MediaPosition == Unit1.MediaLength) {
      // Back to loaded. The bar stays full until the next tick reads the rewound 0.
      StopToLoaded(*this);
    }
    // The bar's held value, not the reading: a bar at 0 means nothing is moving any more.
    if (ProgressBar1->Position() == 0) Timer2->SetEnabled(false);
  }
  if (Unit1.RepeatOn == 1) {
    Unit1.MediaPosition = MediaPlayer1->Position();
    ProgressBar1->SetPosition(Unit1.MediaPosition);
    if (Unit1.MediaPosition == Unit1.MediaLength) {
      MediaPlayer1->Stop();
      MediaPlayer1->Rewind();
      MediaPlayer1->Play();
    }
  }
}
