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

// The painter starts with the widget's font, the label's face.
void DrawCaption(QPainter& painter, const QRect& box, TColor color, const std::string& caption,
                 forms::detail::CaptionLayouts& layouts) {
  painter.setPen(forms::detail::ToQColor(color));
  layouts.Draw(painter, box, QString::fromStdString(caption));
}

// The part of the box the caption draws in: the columns its ink reaches, once it has been drawn.
QRect Inked(const forms::detail::CaptionLayouts& layouts, const std::string& caption,
            const QRect& box) {
  const auto columns = layouts.Columns(QString::fromStdString(caption));
  if (!columns) return box;
  return QRect(columns->first, box.top(), columns->second - columns->first, box.height()) & box;
}

}  // namespace

TLabel::TLabel(TForm& owner, TBounds box, const TFontSpec& font)
    : TControl(owner, box, true,
               // Paints come from the event loop only, once the label is whole.
               std::make_unique<forms::detail::PaintedWidget>(
                   [this](QPainter& painter, const QRect& area, const QRect&) {
                     DrawCaption(painter, area, color_, caption_, *layouts_);
                   },
                   QAccessible::StaticText)),
      color_(font.Color),
      layouts_(std::make_unique<forms::detail::CaptionLayouts>()) {
  // Its painters start with it, and tests read it.
  Widget()->setFont(Face(font));
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& text) {
  if (text == caption_) return;
  const QRect before = Inked(*layouts_, caption_, Widget()->rect());
  caption_ = text;
  Widget()->update(before | Inked(*layouts_, caption_, Widget()->rect()));
}

void TLabel::SetFontColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Widget()->update();
}
