#include "forms/CaptionLayouts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <QtMath>

namespace forms::detail {

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;

// What drawText would rewrite before laying out: mnemonics and length variants; and text from the
// right, where it places tabs otherwise.
bool DrawnAsIs(const QPainter& painter, const QString& caption) {
  return painter.layoutDirection() == Qt::LeftToRight && !caption.contains(u'&') &&
         !caption.contains(QChar(0x9c));
}

}  // namespace

void CaptionLayouts::Draw(QPainter& painter, const QRect& box, const QString& caption) {
  if (caption.isEmpty() || painter.pen().style() == Qt::NoPen) return;
  if (!DrawnAsIs(painter, caption)) {
    painter.drawText(box, kFlags | Qt::TextShowMnemonic, caption);
    return;
  }
  const qreal ratio = painter.device()->devicePixelRatioF();
  if (ratio != ratio_ || painter.font() != font_ || laid_.size() >= kCaptions) {
    laid_.clear();
    ratio_ = ratio;
    font_ = painter.font();
  }
  const QTextLayout& layout = Lay(caption, font_, box.height());
  for (int i = 0; i < layout.lineCount(); ++i) layout.lineAt(i).draw(&painter, box.topLeft());
}

// As drawText lays out a single line: returns and line feeds are blanks, tabs stop every eight
// widths of an "x", and lines follow one another until the box is full.
const QTextLayout& CaptionLayouts::Lay(const QString& caption, const QFont& font, qreal boxHeight) {
  auto& [layout, columns] = laid_[caption];
  if (layout) return *layout;
  QString text = caption;
  text.replace(u'\r', u' ').replace(u'\n', u' ');
  layout = std::make_unique<QTextLayout>(text, font);
  const QFontMetricsF metrics(font);
  QTextOption option;
  option.setAlignment(Qt::AlignLeft);
  option.setTextDirection(Qt::LeftToRight);
  if (text.contains(u'\t')) option.setTabStopDistance(qRound(metrics.horizontalAdvance(u'x') * 8));
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  const qreal leading = metrics.leading();
  qreal height = -leading;
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLineWidth(0x01000000);
    height += leading;
    line.setPosition(QPointF(0, height));
    height += line.height();
    if (height >= boxHeight) break;
  }
  layout->endLayout();
  // The glyphs' own boxes, widened for antialiasing and for glyphs drawn at a fraction of a pixel.
  QRectF ink;
  for (int i = 0; i < layout->lineCount(); ++i)
    for (const QGlyphRun& run : layout->lineAt(i).glyphRuns()) ink |= run.boundingRect();
  constexpr int kMargin = 2;
  columns = ink.isEmpty() ? std::pair(0, 0)
                          : std::pair(qFloor(ink.left()) - kMargin, qCeil(ink.right()) + kMargin);
  return *layout;
}

std::optional<std::pair<int, int>> CaptionLayouts::Columns(const QString& caption) const {
  if (caption.isEmpty()) return std::pair(0, 0);
  const auto laid = laid_.find(caption);
  if (laid == laid_.end()) return std::nullopt;
  return laid->second.columns;
}

}  // namespace forms::detail
