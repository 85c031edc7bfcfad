#include "forms/Image.h"

#include <QPainter>
#include <QPixmap>
#include <memory>

#include "forms/PaintedWidget.h"

namespace {

std::unique_ptr<QWidget> Picture(const std::string& resource, bool stretch) {
  return std::make_unique<forms::detail::PaintedWidget>(
      [picture = QPixmap(QString::fromStdString(resource)), stretch](QPainter& painter,
                                                                     const QRect& box) {
        if (stretch)
          painter.drawPixmap(box, picture);
        else
          painter.drawPixmap(0, 0, picture);
      });
}

}  // namespace

TImage::TImage(TForm& owner, TBounds box, const std::string& pictureResource, bool stretch,
               bool visible)
    : TControl(owner, box, visible, Picture(pictureResource, stretch)) {}
