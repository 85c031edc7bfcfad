// Photographs the player's window for software centres:
//   window_screenshot <png>
// The window plays a simulated medium, so the picture shows it in use (the playing eyes, the bar
// part way, the name in the label) without a sound device, a media file or a display.
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "forms/Application.h"
#include "forms/DesktopDialogs.h"
#include "playback/SimBackend.h"
#include "ui/AppNames.h"
#include "ui/Form1.h"

namespace {

constexpr const char* kMedium = "/home/user/Музыка/Гроза.ogg";

// The open dialog picks the one medium; nothing here can fail, so no message box ever shows.
class PickMedium : public DesktopDialogs {
 public:
  std::optional<OpenDialogChoice> ChooseFile(const OpenDialogRequest&) override {
    return OpenDialogChoice{kMedium, 1};
  }
  void ShowMessage(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
};

// Open, play, a third of the way on; the marquee's first tick is blank, its second the name.
void PlayAThird(TForm1& form, SimMedia& media) {
  form.SpeedButton1Click(&form);
  form.SpeedButton3Click(&form);
  media.Advance(form.MediaPlayer1->TrackLength(1) / 3);
  form.Timer2Timer(&form);
  form.Timer1Timer(&form);
  form.Timer1Timer(&form);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_screenshot <png>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  SimMedia media;
  media.AddFile(kMedium, 245000);
  TApplication application(argc, argv);
  application.Initialize();
  application.SetTitle(kApplicationTitle);
  application.SetDialogs(std::make_unique<PickMedium>());
  application.CreateForm(Form1, media.Factory());
  // The skin animation's timer would change the picture between runs.
  Form1->Wav1->SetEnabled(false);
  PlayAThird(*Form1, media);
  Form1->Show();
  QCoreApplication::processEvents();
  const bool saved = Form1->Window()->grab().toImage().save(argv[1], "PNG");
  application.DestroyForms();
  Form1 = nullptr;
  if (!saved) std::fprintf(stderr, "cannot write %s\n", argv[1]);
  return saved ? 0 : 1;
}
