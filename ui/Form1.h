#pragma once

#include <memory>
#include <string>

#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/OpenDialog.h"
#include "forms/ProgressBar.h"
#include "forms/SpeedButton.h"
#include "forms/Timer.h"
#include "playback/MediaPlayer.h"

class TApplication;

// The main window. Its components are created in the order of the component table (which is
// also the drawing order); the handlers are defined in the folder of their subsystem.
class TForm1 : public TForm {
 public:
  TForm1(TApplication& owner, MediaBackendFactory media);
  ~TForm1() override;

  std::unique_ptr<TMediaPlayer> MediaPlayer1;
  std::unique_ptr<TOpenDialog> OpenDialog1;
  std::unique_ptr<TImage> bez;
  std::unique_ptr<TImage> ins;
  std::unique_ptr<TImage> play1;
  std::unique_ptr<TImage> play2;
  std::unique_ptr<TLabel> Label1;
  std::unique_ptr<TTimer> Timer1;
  std::unique_ptr<TImage> play0;
  std::unique_ptr<TSpeedButton> SpeedButton1;
  std::unique_ptr<TSpeedButton> SpeedButton2;
  std::unique_ptr<TSpeedButton> SpeedButton3;
  std::unique_ptr<TSpeedButton> SpeedButton4;
  std::unique_ptr<TSpeedButton> SpeedButton5;
  std::unique_ptr<TSpeedButton> SpeedButton6;
  std::unique_ptr<TSpeedButton> SpeedButton7;
  std::unique_ptr<TSpeedButton> SpeedButton8;
  std::unique_ptr<TProgressBar> ProgressBar1;
  std::unique_ptr<TTimer> Timer2;
  std::unique_ptr<TSpeedButton> SpeedButton9;
  std::unique_ptr<TImage> repl;
  std::unique_ptr<TImage> l_wav;
  std::unique_ptr<TImage> r_wav;
  std::unique_ptr<TTimer> Wav1;
  std::unique_ptr<TImage> Cher;
  std::unique_ptr<TSpeedButton> SpeedButton10;
  std::unique_ptr<TImage> Roga;
  std::unique_ptr<TImage> Fire;

  void SpeedButton5Click(TObject* Sender);                // playback/transport.cpp
  void SpeedButton2Click(TObject* Sender);                // playback/open_close.cpp
  void SpeedButton3Click(TObject* Sender);                // playback/transport.cpp
  void SpeedButton1Click(TObject* Sender);                // playback/open_close.cpp
  void SpeedButton4Click(TObject* Sender);                // playback/transport.cpp
  void FormClose(TObject* Sender, TCloseAction& Action);  // playback/open_close.cpp
  void Timer1Timer(TObject* Sender);                      // effects/marquee.cpp
  void SpeedButton6Click(TObject* Sender);                // playback/transport.cpp
  void SpeedButton7Click(TObject* Sender);                // playback/transport.cpp
  void SpeedButton8Click(TObject* Sender);                // playback/open_close.cpp
  void Timer2Timer(TObject* Sender);                      // playback/progress.cpp
  void SpeedButton9Click(TObject* Sender);                // playback/transport.cpp
  void Wav1Timer(TObject* Sender);                        // effects/animation.cpp
  void SpeedButton10Click(TObject* Sender);               // effects/colour_cycle.cpp

  // The open command for a file the desktop names (dropped, given at start, sent by another
  // program) instead of the dialog: ignored while a medium is in play.
  void OpenFile(const std::string& Path);  // playback/open_close.cpp
};

// The one main window, owned by the application.
extern TForm1* Form1;
