#include <string>

#include "forms/Application.h"
#include "forms/Exception.h"
#include "playback/MediaName.h"
#include "playback/ModuleState.h"
#include "playback/PathLimit.h"
#include "ui/Form1.h"

namespace {

// The open command's steps once it knows the file, from the dialog or from the desktop.
void Load(TForm1& form, const std::string& path) {
  Unit1.MediaPath = path;
  form.MediaPlayer1->FileName = Unit1.MediaPath;
  Unit1.MediaName = FileNamePart(Unit1.MediaPath);
  // A file that cannot be opened ends the command here, its error shown; the former length,
  // pictures and marquee name stay.
  form.MediaPlayer1->Open();
  Unit1.MediaLength = form.MediaPlayer1->TrackLength(1);
  form.ProgressBar1->SetMax(Unit1.MediaLength);
  Unit1.SeekStep = Unit1.MediaLength / 10;
  form.ins->Show();
  form.play0->Hide();
  HoldMarqueeName(Unit1.MediaName);
  // A screen reader reads the whole name once, not each slice the marquee shows.
  form.Label1->SetAccessibleName(Unit1.MediaName);
  form.Timer1->SetEnabled(true);
}

}  // namespace

void TForm1::SpeedButton1Click(TObject*) {
  // A medium in play stays until it is stopped or closed.
  if (Unit1.PlayStarted != 0) return;
  // Set before the dialog, so that a cancelled open still starts the marquee's pass afresh.
  Unit1.MarqueeStart = -1;
  if (!OpenDialog1->Execute()) return;
  Load(*this, OpenDialog1->FileName);
}

void TForm1::OpenFile(const std::string& Path) {
  if (Unit1.PlayStarted != 0) return;
  // The desktop's ways in take any bytes; what the system would refuse is refused at once, the
  // former medium left as it was, rather than carried through the media layer into the box.
  if (auto refusal = PathTooLong(Path)) throw Exception(*refusal);
  Unit1.MarqueeStart = -1;
  Load(*this, Path);
}

void TForm1::SpeedButton2Click(TObject*) {
  if (Unit1.PlayStarted == 1) MediaPlayer1->Stop();
  MediaPlayer1->Close();
  Timer1->SetEnabled(false);
  Label1->SetCaption(" ");
  Label1->SetAccessibleName("");
  Unit1.PlayStarted = 0;
  // Timer2 runs on: its next tick reads 0 from the closed device and switches itself off.
  ins->Hide();
  play0->Show();
  play1->Hide();
  play2->Hide();
}

void TForm1::SpeedButton8Click(TObject*) {
  MediaPlayer1->Close();
  Application().Terminate();
}

void TForm1::FormClose(TObject*, TCloseAction&) {
  // The action stays as it is: the main window closes and the program ends.
  MediaPlayer1->Close();
}
