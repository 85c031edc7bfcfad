#include "ui/Form1.h"

#include <variant>

#include "forms/Application.h"

TForm1* Form1 = nullptr;

namespace {

template <class T>
using Slot = std::unique_ptr<T> TForm1::*;

struct Picture {
  Slot<TImage> member;
  const char* resource;
  TBounds box;
  bool shown;
  bool stretch = false;
};
struct Button {
  Slot<TSpeedButton> member;
  TBounds box;
};
struct Text {
  Slot<TLabel> member;
  TBounds box;
  TFontSpec font;
};
struct Bar {
  Slot<TProgressBar> member;
  TBounds box;
};
struct Media {
  Slot<TMediaPlayer> member;
};
struct Dialog {
  Slot<TOpenDialog> member;
};
struct Clock {
  Slot<TTimer> member;
  int intervalMs;
  bool enabled;
};
using Component = std::variant<Picture, Button, Text, Bar, Media, Dialog, Clock>;

constexpr TBounds ButtonAt(int left) {
  return {left, 109, 32, 20};
}

// Creation order, which is also the drawing order: later over earlier.
const Component kComponents[] = {
    Picture{&TForm1::bez, ":/assets/bez.bmp", {0, 0, 421, 129}, true, true},
    Picture{&TForm1::ins, ":/assets/ins.bmp", {177, 50, 53, 44}, false},
    Picture{&TForm1::play1, ":/assets/play1.bmp", {177, 50, 53, 44}, false},
    Picture{&TForm1::play2, ":/assets/play2.bmp", {177, 50, 53, 44}, false},
    Picture{&TForm1::play0, ":/assets/play0.bmp", {177, 50, 61, 52}, true},
    Button{&TForm1::SpeedButton1, ButtonAt(63)},
    Button{&TForm1::SpeedButton2, ButtonAt(94)},
    Button{&TForm1::SpeedButton3, ButtonAt(125)},
    Button{&TForm1::SpeedButton4, ButtonAt(156)},
    Button{&TForm1::SpeedButton5, ButtonAt(187)},
    Button{&TForm1::SpeedButton6, ButtonAt(218)},
    Button{&TForm1::SpeedButton7, ButtonAt(248)},
    Button{&TForm1::SpeedButton8, ButtonAt(280)},
    Button{&TForm1::SpeedButton9, ButtonAt(310)},
    Picture{&TForm1::l_wav, ":/assets/l_wav.bmp", {47, 0, 89, 105}, false},
    Picture{&TForm1::r_wav, ":/assets/r_wav.bmp", {274, 0, 65, 105}, false},
    Text{&TForm1::Label1, {72, 85, 257, 25}, {"Arial Black", 16, clRed}},
    Picture{&TForm1::Cher, ":/assets/Cher.bmp", {354, 46, 65, 67}, true},
    Picture{&TForm1::repl, ":/assets/repl.bmp", {356, 51, 22, 27}, false},
    Button{&TForm1::SpeedButton10, {42, 109, 23, 20}},
    Picture{&TForm1::Roga, ":/assets/Roga.bmp", {181, 17, 49, 41}, true},
    Picture{&TForm1::Fire, ":/assets/Fire.bmp", {0, 2, 43, 129}, false},
    Media{&TForm1::MediaPlayer1},
    Bar{&TForm1::ProgressBar1, {0, 0, 7, 129}},
    Dialog{&TForm1::OpenDialog1},
    Clock{&TForm1::Timer1, 240, false},
    Clock{&TForm1::Timer2, 1000, false},
    Clock{&TForm1::Wav1, 300, true},
};

using ClickHandler = void (TForm1::*)(TObject*);

struct ClickBinding {
  Slot<TSpeedButton> button;
  ClickHandler handler;
};
const ClickBinding kClicks[] = {
    {&TForm1::SpeedButton1, &TForm1::SpeedButton1Click},
    {&TForm1::SpeedButton2, &TForm1::SpeedButton2Click},
    {&TForm1::SpeedButton3, &TForm1::SpeedButton3Click},
    {&TForm1::SpeedButton4, &TForm1::SpeedButton4Click},
    {&TForm1::SpeedButton5, &TForm1::SpeedButton5Click},
    {&TForm1::SpeedButton6, &TForm1::SpeedButton6Click},
    {&TForm1::SpeedButton7, &TForm1::SpeedButton7Click},
    {&TForm1::SpeedButton8, &TForm1::SpeedButton8Click},
    {&TForm1::SpeedButton9, &TForm1::SpeedButton9Click},
    {&TForm1::SpeedButton10, &TForm1::SpeedButton10Click},
};

struct TickBinding {
  Slot<TTimer> timer;
  ClickHandler handler;
};
const TickBinding kTicks[] = {
    {&TForm1::Timer1, &TForm1::Timer1Timer},
    {&TForm1::Timer2, &TForm1::Timer2Timer},
    {&TForm1::Wav1, &TForm1::Wav1Timer},
};

const TFormSettings kWindow{
    .Caption = "ТОРВЕЛЬ",
    .Left = 201,
    .Top = 165,
    .ClientWidth = 421,
    .ClientHeight = 129,
    .Color = clSkyBlue,
    .TransparentColor = true,
    .IconResource = ":/assets/torvel.ico",
};

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

}  // namespace

TForm1::TForm1(TApplication& owner, MediaBackendFactory media) : TForm(owner, kWindow) {
  for (const Component& component : kComponents) {
    std::visit(
        Overloaded{
            [&](const Picture& p) {
              this->*p.member =
                  std::make_unique<TImage>(*this, p.box, p.resource, p.stretch, p.shown);
            },
            [&](const Button& b) {
              this->*b.member = std::make_unique<TSpeedButton>(*this, b.box);
            },
            [&](const Text& t) {
              this->*t.member = std::make_unique<TLabel>(*this, t.box, t.font);
            },
            [&](const Bar& b) { this->*b.member = std::make_unique<TProgressBar>(*this, b.box); },
            [&](const Media& m) { this->*m.member = std::make_unique<TMediaPlayer>(media); },
            [&](const Dialog& d) { this->*d.member = std::make_unique<TOpenDialog>(*this); },
            [&](const Clock& c) {
              this->*c.member = std::make_unique<TTimer>(*this, c.intervalMs, c.enabled);
            },
        },
        component);
  }
  OpenDialog1->Title = "Выбери медиа файл";
  OpenDialog1->Filter =
      "All files|*.mid;*.rmi;*.midi;*.mpeg;*.mpg;*.m1v;*.mp2;*.mpa;*.mpe;*.vob;*.ogg;*.ogm;*.wav;"
      "*.snd;*.au;*.aif;*.aifc;*.aiff;*.wma;*.mp3;*.asf;*.wm;*.wma;*.wmv;*.wmd;*.avi;*.wmv;"
      "|Movie|*.mpeg;*.mpg;*.m1v;*.mp2;*.mpa;*.mpe;*.vob|Ogg|*.ogg;*.ogm"
      "|Audio|*.wav;*.snd;*.au;*.aif;*.aifc;*.aiff;*.wma;*.mp3|WM file|*.asf;*.wm;*.wma;*.wmv;*.wmd"
      "|Video|*.avi;*.wmv|MIDI|*.mid;*.rmi;*.midi";

  for (const ClickBinding& b : kClicks) {
    (this->*b.button)->OnClick = [this, h = b.handler](TObject* sender) { (this->*h)(sender); };
  }
  for (const TickBinding& b : kTicks) {
    (this->*b.timer)->OnTimer = [this, h = b.handler](TObject* sender) { (this->*h)(sender); };
  }
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

TForm1::~TForm1() = default;
