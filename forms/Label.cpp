#include "forms/Label.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QWidget>

#include "forms/Form.h"
#include "forms/QtColor.h"

namespace forms::detail {

class LabelWidget : public QWidget {
 public:
  LabelWidget(QWidget* parent, const TLabel& label, const TFontSpec& face)
      : QWidget(parent), label_(label), font_(QString::fromStdString(face.Name)) {
    font_.setPixelSize(face.PixelHeight);
    font_.setStyleHint(QFont::SansSerif);
    // Where the named face is missing, the desktop's match for a heavy sans-serif stands in.
    font_.setWeight(QFont::Black);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(ToQColor(label_.FontColor()));
    painter.drawText(rect(),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic |
                         Qt::TextExpandTabs,
                     QString::fromStdString(label_.Caption()));
  }

 private:
  const TLabel& label_;
  QFont font_;
};

}  // namespace forms::detail

TLabel::TLabel(TForm& owner, TBounds box, const TFontSpec& font)
    : color_(font.Color),
      widget_(std::make_unique<forms::detail::LabelWidget>(owner.Client(), *this, font)) {
  widget_->setGeometry(box.Left, box.Top, box.Width, box.Height);
  widget_->show();
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  widget_->update();
}

void TLabel::SetFontColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  widget_->update();
}

QWidget* TLabel::Widget() const {
  return widget_.get();
}
