#include "ui/Form1.h"

#include <variant>

#include "forms/Application.h"
#include "ui/Layout.h"
#include "ui/ShownState.h"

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
  const char* name;  // what a screen reader calls it
};
struct Text {
  Slot<TLabel> member;
  TBounds box;
  TFontSpec font;
};
struct Bar {
  Slot<TProgressBar> member;
  TBounds box;
  const char* name;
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

constexpr TBounds At(layout::Box b) {
  return {b.left, b.top, b.width, b.height};
}

// Creation order, which is also the drawing order: later over earlier.
const Component kComponents[] = {
    Picture{&TForm1::bez, ":/assets/bez.bmp", At(layout::kBez), true, true},
    Picture{&TForm1::ins, ":/assets/ins.bmp", At(layout::kIns), false},
    Picture{&TForm1::play1, ":/assets/play1.bmp", At(layout::kPlay1), false},
    Picture{&TForm1::play2, ":/assets/play2.bmp", At(layout::kPlay2), false},
    Picture{&TForm1::play0, ":/assets/play0.bmp", At(layout::kPlay0), true},
    Button{&TForm1::SpeedButton1, At(layout::kOpenButton), "Open"},
    Button{&TForm1::SpeedButton2, At(layout::kCloseButton), "Close"},
    Button{&TForm1::SpeedButton3, At(layout::kPlayButton), "Play"},
    Button{&TForm1::SpeedButton4, At(layout::kBackButton), "Back"},
    Button{&TForm1::SpeedButton5, At(layout::kForwardButton), "Forward"},
    Button{&TForm1::SpeedButton6, At(layout::kPauseButton), "Pause"},
    Button{&TForm1::SpeedButton7, At(layout::kStopButton), "Stop"},
    Button{&TForm1::SpeedButton8, At(layout::kExitButton), "Exit"},
    Button{&TForm1::SpeedButton9, At(layout::kRepeatButton), "Repeat"},
    Picture{&TForm1::l_wav, ":/assets/l_wav.bmp", At(layout::kLWav), false},
    Picture{&TForm1::r_wav, ":/assets/r_wav.bmp", At(layout::kRWav), false},
    Text{&TForm1::Label1, At(layout::kLabel1), {"Arial Black", 16, clRed}},
    Picture{&TForm1::Cher, ":/assets/Cher.bmp", At(layout::kCher), true},
    Picture{&TForm1::repl, ":/assets/repl.bmp", At(layout::kRepl), false},
    Button{&TForm1::SpeedButton10, At(layout::kColourButton), "Colour"},
    Picture{&TForm1::Roga, ":/assets/Roga.bmp", At(layout::kRoga), true},
    Picture{&TForm1::Fire, ":/assets/Fire.bmp", At(layout::kFire), false},
    Media{&TForm1::MediaPlayer1},
    Bar{&TForm1::ProgressBar1, At(layout::kProgressBar1), "Position"},
    Dialog{&TForm1::OpenDialog1},
    Clock{&TForm1::Timer1, 240, false},
    Clock{&TForm1::Timer2, 1000, false},
    Clock{&TForm1::Wav1, 300, true},
};

using Handler = void (TForm1::*)(TObject*);

// One event of one component, reached through the form that owns the component.
using EventOf = TNotifyEvent& (*)(TForm1&);
template <auto component, auto event>
TNotifyEvent& On(TForm1& form) {
  return (form.*component).get()->*event;
}

struct Binding {
  EventOf event;
  Handler handler;
};
const Binding kBindings[] = {
    {On<&TForm1::SpeedButton1, &TSpeedButton::OnClick>, &TForm1::SpeedButton1Click},
    {On<&TForm1::SpeedButton2, &TSpeedButton::OnClick>, &TForm1::SpeedButton2Click},
    {On<&TForm1::SpeedButton3, &TSpeedButton::OnClick>, &TForm1::SpeedButton3Click},
    {On<&TForm1::SpeedButton4, &TSpeedButton::OnClick>, &TForm1::SpeedButton4Click},
    {On<&TForm1::SpeedButton5, &TSpeedButton::OnClick>, &TForm1::SpeedButton5Click},
    {On<&TForm1::SpeedButton6, &TSpeedButton::OnClick>, &TForm1::SpeedButton6Click},
    {On<&TForm1::SpeedButton7, &TSpeedButton::OnClick>, &TForm1::SpeedButton7Click},
    {On<&TForm1::SpeedButton8, &TSpeedButton::OnClick>, &TForm1::SpeedButton8Click},
    {On<&TForm1::SpeedButton9, &TSpeedButton::OnClick>, &TForm1::SpeedButton9Click},
    {On<&TForm1::SpeedButton10, &TSpeedButton::OnClick>, &TForm1::SpeedButton10Click},
    {On<&TForm1::Timer1, &TTimer::OnTimer>, &TForm1::Timer1Timer},
    {On<&TForm1::Timer2, &TTimer::OnTimer>, &TForm1::Timer2Timer},
    {On<&TForm1::Wav1, &TTimer::OnTimer>, &TForm1::Wav1Timer},
};

const TFormSettings kWindow{
    .Caption = "ТОРВЕЛЬ",
    .Left = 201,
    .Top = 165,
    .ClientWidth = layout::kClientWidth,
    .ClientHeight = layout::kClientHeight,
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

  for (const Binding& b : kBindings) {
    b.event(*this) = [this, h = b.handler](TObject* sender) { (this->*h)(sender); };
  }
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnDropFile = [this](TObject*, const std::string& path) { OpenFile(path); };

  // What a screen reader calls the controls, and the state it reads from the pictures.
  for (const Component& component : kComponents) {
    if (const auto* b = std::get_if<Button>(&component))
      (this->*b->member)->SetAccessibleName(b->name);
    if (const auto* b = std::get_if<Bar>(&component))
      (this->*b->member)->SetAccessibleName(b->name);
  }
  Describe = [this] { return ShownState(*this); };
}

TForm1::~TForm1() = default;
