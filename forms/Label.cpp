#include "forms/Label.h"

#include <QFont>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "forms/CaptionLayouts.h"
#include "forms/PaintedWidget.h"
#include "forms/QtColor.h"

namespace {

QFont Face(const TFontSpec& wanted) {
  QFont font(QString::fromStdString(wanted.Name));
  font.setPixelSize(wanted.PixelHeight);
  font.setStyleHint(QFont::SansSerif);
  // Where the named face is missing, the desktop's match for a heavy sans-serif stands in.
  font.setWeight(QFont::Black);
  return font;
}

void DrawCaption(QPainter& painter, const QRect& box, const QFont& face, TColor color,
                 const std::string& caption, forms::detail::CaptionLayouts& layouts) {
  painter.setFont(face);
  painter.setPen(forms::detail::ToQColor(color));
  layouts.Draw(painter, box, QString::fromStdString(caption));
}

}  // namespace

TLabel::TLabel(TForm& owner, TBounds box, const TFontSpec& font)
    : TControl(owner, box, true,
               // Paints come from the event loop only, once the label is whole.
               std::make_unique<forms::detail::PaintedWidget>(
                   [this, face = Face(font),
                    layouts = std::make_shared<forms::detail::CaptionLayouts>()](
                       QPainter& painter, const QRect& area, const QRect&) {
                     DrawCaption(painter, area, face, color_, caption_, *layouts);
                   },
                   QAccessible::StaticText)),
      color_(font.Color) {
  // The face it draws in, for what asks the widget.
  Widget()->setFont(Face(font));
}

void TLabel::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  Widget()->update();
}

void TLabel::SetFontColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Widget()->update();
}
