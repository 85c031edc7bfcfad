#include "desktop/MprisCommand.h"

#include "ui/Form1.h"

TSpeedButton* ButtonFor(TForm1& form, MprisCommand command) {
  const bool loaded = form.ins->Visible();
  const bool playing = form.play1->Visible();
  const bool paused = form.play2->Visible();
  TSpeedButton* play = form.SpeedButton3.get();
  TSpeedButton* pause = form.SpeedButton6.get();
  switch (command) {
    case MprisCommand::Play:
      return loaded ? play : paused ? pause : nullptr;
    case MprisCommand::Pause:
      return playing ? pause : nullptr;
    case MprisCommand::PlayPause:
      return loaded ? play : playing || paused ? pause : nullptr;
    case MprisCommand::Stop:
      return form.SpeedButton7.get();
    case MprisCommand::Quit:
      return form.SpeedButton8.get();
  }
  return nullptr;
}
