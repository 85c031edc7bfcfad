#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <vector>

#include "tools/RasterTools.h"

// The pieces of the scene, each painted in client-area coordinates.
namespace skin {

struct Bolt {
  std::vector<QPolygonF> strokes;  // trunk first, then branches
};
Bolt MakeBolt(Rng& rng, QPointF from, QPointF to, int branches, double roughness);
// Blurred halo of a bolt, cut to `clip`; premultiplied ARGB of the client area.
QImage BoltGlow(const Bolt& bolt, QColor colour, double width, int radius, QRect clip);
void DrawBoltCore(QPainter& p, const Bolt& bolt, double width);

void PaintSky(QPainter& p);
void PaintLabelBand(QPainter& p);
void PaintFigure(QPainter& p);
void PaintHorns(QPainter& p);
void PaintEyes(QImage& canvas);
void PaintRightFace(QPainter& p);
void PaintSkull(QPainter& p);
QImage PaintSun();  // the sun symbol alone, premultiplied ARGB of the client area
void PaintFlames(QPainter& p, bool wild);
void PaintButtons(QPainter& p);

}  // namespace skin
