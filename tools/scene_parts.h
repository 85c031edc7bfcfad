#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <vector>

#include "tools/raster_tools.h"

// The pieces of the scene, each painted in client-area coordinates.
namespace skin {

struct Bolt {
  std::vector<QPolygonF> strokes;  // trunk first, then branches
};
Bolt makeBolt(Rng& rng, QPointF from, QPointF to, int branches, double roughness);
// Blurred halo of a bolt, cut to `clip`; premultiplied ARGB of the client area.
QImage boltGlow(const Bolt& bolt, QColor colour, double width, int radius, QRect clip);
void drawBoltCore(QPainter& p, const Bolt& bolt, double width);

void paintSky(QPainter& p);
void paintLabelBand(QPainter& p);
void paintFigure(QPainter& p);
void paintHorns(QPainter& p);
void paintEyes(QImage& canvas);
void paintRightFace(QPainter& p);
void paintSkull(QPainter& p);
QImage paintSun();  // the sun symbol alone, premultiplied ARGB of the client area
void paintFlames(QPainter& p, bool wild);
void paintButtons(QPainter& p);

}  // namespace skin
