#include "playback/StopToLoaded.h"

#include "playback/ModuleState.h"
#include "ui/Form1.h"

void StopToLoaded(TForm1& form) {
  form.MediaPlayer1->Stop();
  form.MediaPlayer1->Rewind();
  Unit1.PlayStarted = 0;
  form.play1->Hide();
  form.play2->Hide();
  form.ins->Show();
  form.play0->Hide();
}
