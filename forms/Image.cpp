#include "forms/Image.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "forms/Form.h"

namespace forms::detail {

class ImageWidget : public QWidget {
 public:
  ImageWidget(QWidget* parent, const QString& resource, bool stretch)
      : QWidget(parent), picture_(resource), stretch_(stretch) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (stretch_)
      painter.drawPixmap(rect(), picture_);
    else
      painter.drawPixmap(0, 0, picture_);
  }

 private:
  QPixmap picture_;
  bool stretch_;
};

}  // namespace forms::detail

TImage::TImage(TForm& owner, TBounds box, const std::string& pictureResource, bool stretch,
               bool visible)
    : widget_(std::make_unique<forms::detail::ImageWidget>(
          owner.Client(), QString::fromStdString(pictureResource), stretch)) {
  widget_->setGeometry(box.Left, box.Top, box.Width, box.Height);
  widget_->setVisible(visible);
}

TImage::~TImage() = default;

void TImage::Show() {
  if (widget_->isHidden()) widget_->show();
}

void TImage::Hide() {
  if (!widget_->isHidden()) widget_->hide();
}

bool TImage::Visible() const {
  return !widget_->isHidden();
}

QWidget* TImage::Widget() const {
  return widget_.get();
}
