#include "forms/Image.h"

#include <QAccessible>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <memory>

#include "forms/LastPointer.h"
#include "forms/PaintedWidget.h"

namespace {

// Qt's raster engine splits the drawing of an image taller than a few dozen rows across its thread
// pool (32 rows were split here, 16 were not), waking a handful of threads on every tick that
// changes a box over a picture. So only the part to be drawn is drawn, in bands low enough to stay
// on this thread; a stretched picture is scaled once for its box, not on every repaint.
constexpr int kBandRows = 16;

// A picture without alpha that fills its box hides whatever lies beneath it, which Qt then need
// not draw: on a tick that shows one, it alone is drawn, not the skin and the form beneath too.
bool Covers(const QPixmap& picture, const TBounds& bounds, bool stretch) {
  if (picture.isNull() || picture.hasAlphaChannel()) return false;
  return stretch || (picture.width() >= bounds.Width && picture.height() >= bounds.Height);
}

std::unique_ptr<QWidget> Picture(const std::string& resource, const TBounds& bounds, bool stretch,
                                 bool shown) {
  QPixmap picture(QString::fromStdString(resource));
  const bool covers = Covers(picture, bounds, stretch);
  auto widget = std::make_unique<forms::detail::PaintedWidget>(
      [picture = std::move(picture), stretch, scaled = QPixmap()](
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
      },
      QAccessible::Graphic, covers);
  widget->SetBlank(!shown);
  return widget;
}

// Qt's own show of a child widget, and its hide of the one under the pointer, ask the X server
// where the pointer is (a round trip, waking this thread and Qt's X thread), to give the widgets
// beneath their enter and leave events; the skin animation would pay that on every tick. So a
// picture hides in place: its widget stays shown and is only blank (draws nothing, lets the mouse
// through). Only where the pointer may be over its box, as far as the window's own pointer events
// tell, does it go through Qt's show and hide, and what lies beneath gets its enter and leave.
bool MayHoldPointer(const QWidget& widget) {
  const auto* pointer = forms::detail::LastPointer::Of(widget);
  return !pointer || pointer->MayBeIn({widget.mapTo(widget.window(), QPoint()), widget.size()});
}

}  // namespace

TImage::TImage(TForm& owner, TBounds box, const std::string& pictureResource, bool stretch,
               bool visible)
    : TControl(owner, box, true, Picture(pictureResource, box, stretch, visible)) {}

bool TImage::Shown() const {
  return !Painted().Blank();
}

void TImage::SetShown(bool shown) {
  forms::detail::PaintedWidget& widget = Painted();
  // Once hidden through Qt, the widget is shown through Qt again.
  const bool inPlace =
      !widget.isHidden() && !MayHoldPointer(widget) && (shown || !widget.underMouse());
  if (inPlace) {
    widget.SetBlank(!shown);
    widget.update();
    // What Qt's show and hide tell screen readers.
    QAccessibleEvent told(&widget, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&told);
    return;
  }
  if (shown) {
    // Qt's show does nothing to a widget it shows already. Blank, it holds no pointer, and
    // Qt's hide of it asks nothing.
    widget.hide();
    widget.SetBlank(false);
    widget.show();
  } else {
    widget.SetBlank(true);
    widget.hide();
  }
}

forms::detail::PaintedWidget& TImage::Painted() const {
  return *static_cast<forms::detail::PaintedWidget*>(Widget());
}
