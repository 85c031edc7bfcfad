/*
 * Paints the button row: a dark groove, a bevelled plate for each button, then a symbol on each
 * plate. PaintButtons pairs each layout box with a symbol function and passes it the horizontal
 * centre of the box; the vertical centre is the shared kMid. Most symbols go through Inked, which
 * runs their drawing code once for the shadow and once for the ink.
 */
#include <QtMath>

#include "tools/SceneParts.h"
#include "ui/Layout.h"

namespace skin {
namespace {

// Every button sits on the same row.
constexpr int kTop = layout::kOpenButton.top;
constexpr int kBottom = layout::kOpenButton.Bottom();
// kBottom is the last row itself, hence the 1: rows 10 to 29 have their middle at 20.
constexpr double kMid = (kTop + kBottom + 1) / 2.0;
const QColor kInk(240, 200, 120);
const QColor kInkShadow(8, 5, 10);

void Plate(QPainter& p, int x0, int x1) {
  // Leaves the outermost pixels on all four sides to the groove. With x0 = 10 and x1 = 40 the
  // plate fills columns 11 to 39, so a column shared by two neighbours stays dark as the gap
  // between them.
  const QRectF face(x0 + 1, kTop + 1, x1 - x0 - 1, kBottom - kTop - 1);
  QLinearGradient g(0, face.top(), 0, face.bottom());
  g.setColorAt(0, QColor(86, 76, 92));
  g.setColorAt(0.5, QColor(52, 44, 58));
  g.setColorAt(1, QColor(30, 24, 34));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(face, 2, 2);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(140, 124, 140), 1));
  // The half-pixel offset centres a one-pixel line on a pixel row, so antialiasing doesn't smear
  // it over two. The ends stop 2 short to clear the rounded corners.
  p.drawLine(QPointF(face.left() + 2, face.top() + 0.5),
             QPointF(face.right() - 2, face.top() + 0.5));
  p.setPen(QPen(QColor(110, 96, 112), 1));
  p.drawLine(QPointF(face.left() + 0.5, face.top() + 2),
             QPointF(face.left() + 0.5, face.bottom() - 2));
  p.setPen(QPen(QColor(10, 6, 12), 1));
  p.drawLine(QPointF(face.left() + 2, face.bottom() - 0.5),
             QPointF(face.right() - 2, face.bottom() - 0.5));
  p.drawLine(QPointF(face.right() - 0.5, face.top() + 2),
             QPointF(face.right() - 0.5, face.bottom() - 2));
}

// Each symbol is drawn twice: a dark shadow one pixel down-right, then the ink.
template <typename Draw>
void Inked(QPainter& p, Draw draw) {
  for (int pass = 0; pass < 2; ++pass) {
    // Saving in each pass drops the shadow's offset before the ink is drawn. Since draw runs
    // twice, it should take its colour from the argument alone.
    p.save();
    if (pass == 0) p.translate(1, 1);
    const QColor c = pass == 0 ? kInkShadow : kInk;
    draw(c);
    p.restore();
  }
}

QPen Stroke(QColor c, double w) {
  return QPen(c, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void Chequer(QPainter& p, double cx) {
  // Five cells of 3 pixels make 15 columns: a centre of 50.5 gives columns 43 to 57, even on both
  // sides.
  const int left = int(cx) - 7;
  const int top = int(kMid) - 6;
  p.setPen(Qt::NoPen);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      p.setBrush(((r + c) % 2) ? QColor(24, 18, 28) : kInk);
      p.drawRect(QRect(left + c * 3, top + r * 3, 3, 3));
    }
  p.setPen(QPen(kInkShadow, 1));
  p.setBrush(Qt::NoBrush);
  // The frame runs through the centres of the pixels just outside the 15 by 12 board, so it covers
  // no cell.
  p.drawRect(QRectF(left - 0.5, top - 0.5, 16, 13));
}

void Eject(QPainter& p, double cx) {
  Inked(p, [&](QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{cx - 7, kMid + 1}, {cx + 7, kMid + 1}, {cx, kMid - 7}});
    p.drawRect(QRectF(cx - 7, kMid + 3, 14, 3));
  });
}

void Cross(QPainter& p, double cx) {
  Inked(p, [&](QColor c) {
    p.setPen(Stroke(c, 2.6));
    p.drawLine(QPointF(cx - 5, kMid - 5), QPointF(cx + 5, kMid + 5));
    p.drawLine(QPointF(cx + 5, kMid - 5), QPointF(cx - 5, kMid + 5));
  });
}

void Play(QPainter& p, double cx) {
  Inked(p, [&](QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{cx - 5, kMid - 7}, {cx - 5, kMid + 7}, {cx + 7, kMid}});
  });
}

// A dir of 1 points right and -1 mirrors the whole symbol, including the offsets: the strokes
// centre on cx - 4 and cx + 3, or on cx + 4 and cx - 3.
void Chevrons(QPainter& p, double cx, double dir) {
  Inked(p, [&](QColor c) {
    p.setPen(Stroke(c, 2.4));
    for (double off : {-4.0, 3.0}) {
      const double x = cx + off * dir;
      p.drawPolyline(
          QPolygonF{{x - 3 * dir, kMid - 6}, {x + 3 * dir, kMid}, {x - 3 * dir, kMid + 6}});
    }
  });
}

void Pause(QPainter& p, double cx) {
  Inked(p, [&](QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(cx - 6, kMid - 6, 4, 12));
    p.drawRect(QRectF(cx + 2, kMid - 6, 4, 12));
  });
}

void StopSquare(QPainter& p, double cx) {
  Inked(p, [&](QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(cx - 6, kMid - 6, 12, 12));
  });
}

void Letters(QPainter& p, double cx) {
  Inked(p, [&](QColor c) {
    p.setPen(Stroke(c, 2));
    // The open bracket and its middle bar form an E from cx - 7 to cx - 2; the two diagonals form
    // an X from cx + 2 to cx + 8.
    const double l = cx - 8;
    p.drawPolyline(
        QPolygonF{{l + 6, kMid - 5}, {l + 1, kMid - 5}, {l + 1, kMid + 5}, {l + 6, kMid + 5}});
    p.drawLine(QPointF(l + 1, kMid), QPointF(l + 5, kMid));
    const double x = cx + 2;
    p.drawLine(QPointF(x, kMid - 6), QPointF(x + 6, kMid + 6));
    p.drawLine(QPointF(x + 6, kMid - 6), QPointF(x, kMid + 6));
  });
}

void Repeat(QPainter& p, double cx) {
  Inked(p, [&](QColor c) {
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(cx - 5.5, kMid - 5.5, 11, 11);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // runs from 100 to 390 degrees, which leaves a gap between 30 and 100.
    p.drawArc(ring, 100 * 16, 290 * 16);
    // Arrowhead at the arc's open end (the top), pointing on round the loop.
    const double a = qDegreesToRadians(100.0);
    // The sine is subtracted because y grows downwards; the point lies about 1 left of and 5.4
    // above the centre.
    const QPointF end(cx + 5.5 * std::cos(a), kMid - 5.5 * std::sin(a));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{end + QPointF(-3.5, 0), end + QPointF(2, -4), end + QPointF(2, 4)});
  });
}

}  // namespace

void PaintButtons(QPainter& p) {
  p.save();
  QLinearGradient groove(0, kTop, 0, kBottom + 1);
  groove.setColorAt(0, QColor(8, 5, 10));
  groove.setColorAt(1, QColor(20, 14, 22));
  const layout::Box& first = layout::kColourButton;
  const layout::Box& last = layout::kRepeatButton;
  // The groove spans from the first box to the last, so these two must stay the outermost buttons
  // if the row is rearranged.
  p.fillRect(QRect(first.left, kTop, last.Right() - first.left + 1, kBottom - kTop + 1), groove);

  struct Face {
    layout::Box box;
    void (*symbol)(QPainter& p, double cx);
  };
  // Chevrons needs a direction as well, so lambdas supply it; they capture nothing and therefore
  // convert to the plain function pointer.
  const Face faces[] = {
      {layout::kColourButton, Chequer},
      {layout::kOpenButton, Eject},
      {layout::kCloseButton, Cross},
      {layout::kPlayButton, Play},
      {layout::kBackButton, [](QPainter& on, double cx) { Chevrons(on, cx, -1); }},
      {layout::kForwardButton, [](QPainter& on, double cx) { Chevrons(on, cx, 1); }},
      {layout::kPauseButton, Pause},
      {layout::kStopButton, StopSquare},
      {layout::kExitButton, Letters},
      {layout::kRepeatButton, Repeat},
  };
  // Neighbouring plates share a column: every symbol goes over all of them.
  for (const Face& f : faces) Plate(p, f.box.left, f.box.Right());
  // The 1 counts the last column in: a box from 10 to 40 has its centre at 25.5, the middle of
  // column 25.
  for (const Face& f : faces) f.symbol(p, (f.box.left + f.box.Right() + 1) / 2.0);
  p.restore();
}

}  // namespace skin
