#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

class QPainter;

namespace forms::detail {

// Single-line captions laid out once each and drawn from the top-left of a box, pixel for pixel
// as QPainter::drawText draws them with Qt::TextSingleLine | Qt::TextExpandTabs: the marquee shows
// the same few dozen captions over and over, and shaping is most of what drawing text costs.
// Captions that drawText would change first ("&" mnemonics, length variants) are drawn by it.
class CaptionLayouts {
 public:
  // With the painter's font and pen, as set for drawText.
  void Draw(QPainter& painter, const QRect& box, const QString& caption);

  // The columns from the box's left, first and past the last, that the caption's ink may reach,
  // for a caption drawn here before; none for one not drawn yet or drawn by drawText.
  std::optional<std::pair<int, int>> Columns(const QString& caption) const;

 private:
  struct Laid {
    std::unique_ptr<QTextLayout> layout;
    std::pair<int, int> columns;
  };
  const QTextLayout& Lay(const QString& caption, const QFont& font, qreal boxHeight);

  // A whole marquee cycle of the longest name fits; past that the oldest captions are stale.
  static constexpr std::size_t kCaptions = 160;

  std::unordered_map<QString, Laid> laid_;
  QFont font_;
  qreal ratio_ = 0;
};

}  // namespace forms::detail
