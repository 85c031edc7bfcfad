#include "forms/Image.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <memory>

#include "forms/PaintedWidget.h"

namespace {

// Qt's raster engine splits the drawing of an image taller than a few dozen rows across its thread
// pool (32 rows were split here, 16 were not), waking a handful of threads on every tick that
// changes a box over a picture. So only the part to be drawn is drawn, in bands low enough to stay
// on this thread; a stretched picture is scaled once for its box, not on every repaint.
constexpr int kBandRows = 16;

std::unique_ptr<QWidget> Picture(const std::string& resource, bool stretch) {
  return std::make_unique<forms::detail::PaintedWidget>(
      [picture = QPixmap(QString::fromStdString(resource)), stretch, scaled = QPixmap()](
          QPainter& painter, const QRect& box, const QRect& exposed) mutable {
        if (stretch && scaled.size() != box.size()) {
          scaled = QPixmap(box.size());
          QPainter scaler(&scaled);
          scaler.drawPixmap(box, picture);
        }
        const QPixmap& shown = stretch ? scaled : picture;
        const QRect part = exposed & shown.rect();
        // The rows that count are the device's: on a scaled screen a band is fewer of ours.
        const int rows =
            std::max(1, static_cast<int>(kBandRows / painter.device()->devicePixelRatioF()));
        for (int top = part.top(); top <= part.bottom(); top += rows) {
          const QRect band(part.left(), top, part.width(), std::min(rows, part.bottom() + 1 - top));
          painter.drawPixmap(band.topLeft(), shown, band);
        }
      });
}

}  // namespace

TImage::TImage(TForm& owner, TBounds box, const std::string& pictureResource, bool stretch,
               bool visible)
    : TControl(owner, box, visible, Picture(pictureResource, stretch)) {}
