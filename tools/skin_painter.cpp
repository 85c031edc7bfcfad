// Paints the player's skin, every overlay picture and the application icon (as .ico and as the
// icon theme's PNGs) into a folder:
//   skin_painter <assets-dir> [--preview <dir>]
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "tools/BmpFile.h"
#include "tools/HicolorIcons.h"
#include "tools/IcoFile.h"
#include "tools/IconArt.h"
#include "tools/Overlays.h"
#include "tools/SkinStretch.h"

namespace {

bool WriteIcon(const QString& path) {
  std::vector<skin::IcoImage> images;
  for (int size : {16, 32, 48})
    for (int bits : {8, 32}) images.push_back({skin::PaintIcon(size), bits});
  images.push_back({skin::PaintIcon(96), 32});
  return skin::WriteIco(images, path);
}

// Looking at the result: the displayed skin alone and with every overlay shown, three times up.
void WritePreviews(const std::vector<skin::Picture>& pictures, const QString& dir) {
  const QImage shown = skin::DrawStretched(pictures.front().image, skin::kShown);
  QImage all = shown;
  {
    QPainter p(&all);
    // The window draws repl over Cher, so it goes last.
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 1; i < pictures.size(); ++i) {
        const skin::Picture& pic = pictures[i];
        if (pic.name == "ins" || pic.name == "play1" || pic.name == "play2") continue;
        if ((pic.name == "repl") != (pass == 1)) continue;
        p.save();
        p.setClipRect(pic.box);
        p.drawImage(pic.box.topLeft(), pic.image);
        p.restore();
      }
  }
  QImage sheet(skin::kShown.width() * 3, skin::kShown.height() * 6 + 8, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    QPainter p(&sheet);
    p.drawImage(QRect(0, 0, 1263, 387), shown);
    p.drawImage(QRect(0, 395, 1263, 387), all);
  }
  sheet.save(dir + "/preview.png");

  QImage eyes(59 * 6 * 4 + 30, 46 * 6, QImage::Format_RGB32);
  eyes.fill(Qt::white);
  {
    QPainter p(&eyes);
    int x = 0;
    for (const skin::Picture& pic : pictures)
      if (pic.image.size() == QSize(59, 46)) {
        p.drawImage(QRect(x, 0, 59 * 6, 46 * 6), pic.image);
        x += 59 * 6 + 10;
      }
  }
  eyes.save(dir + "/preview-eyes.png");

  // The right-hand face close up, three times up: the skull with the blue sun over it, and the
  // skin with the blue sun alone; the sun's box must not show a patch on either.
  auto find = [&](const char* name) -> const skin::Picture& {
    for (const skin::Picture& pic : pictures)
      if (pic.name == name) return pic;
    throw std::runtime_error(std::string("no picture ") + name);
  };
  const skin::Picture& cher = find("Cher");
  const skin::Picture& repl = find("repl");
  const QRect area(340, 40, 81, 76);  // up to the window's right edge
  QImage face(area.width() * 6 + 8, area.height() * 3, QImage::Format_RGB32);
  face.fill(Qt::white);
  {
    QPainter p(&face);
    for (int i = 0; i < 2; ++i) {
      QImage window = shown;
      QPainter w(&window);
      const std::vector<const skin::Picture*> shownOver =
          i == 0 ? std::vector<const skin::Picture*>{&cher, &repl}
                 : std::vector<const skin::Picture*>{&repl};
      for (const skin::Picture* pic : shownOver) {
        w.save();
        w.setClipRect(pic->box);
        w.drawImage(pic->box.topLeft(), pic->image);
        w.restore();
      }
      w.end();
      p.drawImage(QRect(i * (area.width() * 3 + 8), 0, area.width() * 3, area.height() * 3),
                  window.copy(area));
    }
  }
  face.save(dir + "/preview-face.png");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: skin_painter <assets-dir> [--preview <dir>]\n");
    return 2;
  }
  const QDir out(args[1]);
  try {
    const std::vector<skin::Picture> pictures = skin::PaintPictures();
    for (const skin::Picture& pic : pictures)
      if (!skin::WriteBmp24(pic.image, out.filePath(pic.name + ".bmp"))) {
        std::fprintf(stderr, "cannot write %s.bmp\n", qPrintable(pic.name));
        return 1;
      }
    if (!WriteIcon(out.filePath("torvel.ico"))) {
      std::fprintf(stderr, "cannot write torvel.ico\n");
      return 1;
    }
    if (!skin::WriteHicolorIcons(QDir(out.filePath("icons")))) {
      std::fprintf(stderr, "cannot write the hicolor icons\n");
      return 1;
    }
    const int preview = args.indexOf("--preview");
    if (preview > 0 && preview + 1 < args.size()) WritePreviews(pictures, args[preview + 1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skin_painter: %s\n", e.what());
    return 1;
  }
  return 0;
}
