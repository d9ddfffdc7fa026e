#pragma once
// Small drawing helpers shared by the pictures.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace resgen::kit {

const QColor kBrand(31, 90, 166);
const QColor kBrandDark(24, 44, 78);
const QColor kBrandLight(120, 170, 230);
const QColor kAccent(240, 140, 0);
const QColor kGreen(46, 158, 68);
const QColor kRed(198, 40, 40);
const QColor kGrey(120, 120, 120);
const QColor kPaper(250, 250, 250);

// A transparent ARGB canvas.
QImage Canvas(int width, int height);
// A painter with antialiasing on.
void Prepare(QPainter& p);

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, qreal width);
void Document(QPainter& p, const QRectF& r, const QColor& fill);
void Floppy(QPainter& p, const QRectF& r);
// The sensor seen from the front: a housing with a lens and a status light.
void Sensor(QPainter& p, const QRectF& r, const QColor& housing);
void PlusBadge(QPainter& p, QPointF centre, qreal radius);
void CrossBadge(QPainter& p, QPointF centre, qreal radius);
void CheckBadge(QPainter& p, QPointF centre, qreal radius);
// A height field seen in perspective, as the 3D view draws it.
void HeightField(QPainter& p, const QRectF& r, const QColor& color, int rows, int columns);
void CentredText(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool bold,
                 const QColor& color);

} // namespace resgen::kit
