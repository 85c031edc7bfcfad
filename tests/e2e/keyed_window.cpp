// A keyed window whose picture covers its left part only, as the player's skin would on a client
// area wider than the skin: the strip to the right of the picture is left in the key colour, so
// it must be see-through and click-through. The end-to-end tests start it as they start the
// player, on each kind of display.
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "app/Display.h"
#include "app/Startup.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "tests/e2e/KeyedWindow.h"

namespace {

struct KeyedForm : TForm {
  KeyedForm(TApplication& app, const std::string& picture)
      : TForm(app, {.Caption = kKeyedCaption,
                    .Left = kKeyedLeft,
                    .Top = kKeyedTop,
                    .ClientWidth = kKeyedWidth,
                    .ClientHeight = kKeyedHeight,
                    .Color = clSkyBlue,
                    .TransparentColor = true,
                    .IconResource = ""}),
        image(*this, {0, 0, kPictureWidth, kKeyedHeight}, picture, false, true) {}
  TImage image;
};

}  // namespace

int main(int argc, char** argv) {
  if (!PrepareDisplay("", "")) return 1;
  QTemporaryDir dir;
  const QString picture = dir.filePath("picture.bmp");
  QImage solid(kPictureWidth, kKeyedHeight, QImage::Format_RGB888);
  solid.fill(QColor(kPictureRgb[0], kPictureRgb[1], kPictureRgb[2]));
  if (!solid.save(picture)) return 2;
  TApplication app(argc, argv);
  return RunApplication(app, [&](TApplication& a) {
    KeyedForm* form = nullptr;
    a.CreateForm(form, picture.toStdString());
  });
}
