/*
 * Shared painting helpers for the resource pictures: Canvas and Prepare set up the surface, and
 * each other helper paints one shape into a rectangle or around a point on the caller's painter.
 * Those shape helpers change the painter's pen and brush, and CentredText also changes its font,
 * without restoring them, so a caller sets its own pen and brush again before drawing anything
 * else.
 */
#include "PictureKit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>

namespace resgen::kit {

// Filling with transparent matters because the image data starts uninitialised; any pixel the
// picture leaves unpainted then stays see-through in the icon or bitmap.
QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Only render hints are set, so this is called once right after the painter is opened on its
// image.
void Prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// The head length is 2.2 times the line width and its half-width is 0.8 of that; for width 1.2 the
// head is 2.64 long and 2.112 to each side. The flat-capped shaft stops at the head's base so it
// does not poke through the tip.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, qreal width)
{
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    // A zero-length arrow has no direction to divide by, so nothing is drawn.
    if (length <= 0)
        return;
    const QPointF unit = d / length;
    // Rotating the unit vector by 90 degrees gives the sideways direction for the two back corners
    // of the head.
    const QPointF normal(-unit.y(), unit.x());
    const qreal head = width * 2.2;
    const QPointF base = to - unit * head;
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, base);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF{to, base + normal * head * 0.8, base - normal * head * 0.8});
}

// A page whose top-right corner is folded down by 30% of its width, shaded a little darker, with
// ruled lines below the fold.
void Document(QPainter& p, const QRectF& r, const QColor& fill)
{
    const qreal fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(kGrey.darker(130), 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.setBrush(fill.darker(115));
    p.drawPolygon(QPolygonF{QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                            QPointF(r.right(), r.top() + fold)});
    p.setPen(QPen(kGrey, 1));
    // Lines start 2 below the fold and step by 3 while staying 2 above the bottom; for the tree
    // rectangle (3, 1.5, 11, 15) the fold is 3.3, so lines fall at 6.8, 9.8 and 12.8, and 15.8 is
    // past the limit of 14.5.
    for (qreal y = r.top() + fold + 2; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

// A disk shape: a rounded body, a shutter over the middle half of the top 35%, and a label over
// the lower 45%.
void Floppy(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kBrandDark, 1));
    p.setBrush(kBrand);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.35));
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.5, r.width() * 0.7, r.height() * 0.45));
}

void Sensor(QPainter& p, const QRectF& r, const QColor& housing)
{
    QLinearGradient body(r.topLeft(), r.bottomRight());
    body.setColorAt(0, housing.lighter(140));
    body.setColorAt(1, housing.darker(130));
    // Outline and lens rim scale with the size but never drop below one pixel, so small icons keep
    // a visible edge.
    p.setPen(QPen(housing.darker(170), std::max<qreal>(1.0, r.width() / 40)));
    p.setBrush(body);
    p.drawRoundedRect(r, r.width() * 0.12, r.width() * 0.12);
    // The lens radius is 28% of the shorter side and sits at 45% of the height; for the 16 x 13
    // program-icon sensor that is a radius of 3.64 centred 5.85 below the top.
    const qreal lens = std::min(r.width(), r.height()) * 0.28;
    const QPointF centre(r.center().x(), r.top() + r.height() * 0.45);
    QRadialGradient glass(centre, lens);
    glass.setColorAt(0, QColor(150, 200, 255));
    glass.setColorAt(0.6, QColor(20, 40, 80));
    glass.setColorAt(1, QColor(5, 10, 20));
    p.setBrush(glass);
    p.setPen(QPen(QColor(200, 200, 200), std::max<qreal>(1.0, lens / 6)));
    p.drawEllipse(centre, lens, lens);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen.lighter(120));
    const qreal led = std::max<qreal>(1.0, r.width() * 0.06);
    p.drawEllipse(QPointF(r.right() - r.width() * 0.18, r.bottom() - r.height() * 0.15), led, led);
}

// The three badges share one layout: a filled disc with a white mark whose stroke width and reach
// scale with the radius.
void PlusBadge(QPainter& p, QPointF c, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(Qt::white, radius * 0.45, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - radius * 0.55, c.y()), QPointF(c.x() + radius * 0.55, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - radius * 0.55), QPointF(c.x(), c.y() + radius * 0.55));
}

void CrossBadge(QPainter& p, QPointF c, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(Qt::white, radius * 0.4, Qt::SolidLine, Qt::FlatCap));
    const qreal a = radius * 0.45;
    p.drawLine(QPointF(c.x() - a, c.y() - a), QPointF(c.x() + a, c.y() + a));
    p.drawLine(QPointF(c.x() - a, c.y() + a), QPointF(c.x() + a, c.y() - a));
}

void CheckBadge(QPainter& p, QPointF c, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(Qt::white, radius * 0.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF tick{QPointF(c.x() - radius * 0.5, c.y()), QPointF(c.x() - radius * 0.1, c.y() + radius * 0.45),
                   QPointF(c.x() + radius * 0.55, c.y() - radius * 0.4)};
    p.drawPolyline(tick);
}

// Both grid directions sample the same surface, so row and column lines meet at shared points;
// rows and columns are divisors here and must be positive.
void HeightField(QPainter& p, const QRectF& r, const QColor& color, int rows, int columns)
{
    // A plane with a raised object, projected obliquely.
    auto point = [&](qreal u, qreal v) {
        const qreal cx = u - 0.5;
        const qreal cy = v - 0.5;
        // A Gaussian bump of height 0.35 at the centre plus a small sine ripple along u; at u = v
        // = 0.5 the ripple is 0.08 times sin(4.5), about -0.08, giving a height of about 0.27.
        const qreal h = 0.35 * std::exp(-(cx * cx + cy * cy) * 14.0) + 0.08 * std::sin(u * 9.0);
        // The x position shifts by 0.15 of the width per unit of v, which skews the grid into an
        // oblique view; the height lifts the point upwards in y.
        const qreal x = r.left() + r.width() * (0.1 + 0.8 * u + 0.25 * (v - 0.5) * 0.6);
        const qreal y = r.top() + r.height() * (0.25 + 0.6 * v - h);
        return QPointF(x, y);
    };
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i <= rows; ++i) {
        const qreal v = static_cast<qreal>(i) / rows;
        QPolygonF line;
        // Each row line takes twice as many samples as there are columns, so the bump curves
        // smoothly between column crossings.
        for (int j = 0; j <= columns * 2; ++j)
            line << point(static_cast<qreal>(j) / (columns * 2), v);
        QColor c = color;
        // Opacity runs from 0.45 on the far row (v = 0, top) to full on the near row (v = 1),
        // giving depth.
        c.setAlphaF(0.45 + 0.55 * v);
        p.setPen(QPen(c, 1));
        p.drawPolyline(line);
    }
    for (int j = 0; j <= columns; ++j) {
        const qreal u = static_cast<qreal>(j) / columns;
        QPolygonF line;
        for (int i = 0; i <= rows * 2; ++i)
            line << point(u, static_cast<qreal>(i) / (rows * 2));
        QColor c = color;
        c.setAlphaF(0.5);
        p.setPen(QPen(c, 1));
        p.drawPolyline(line);
    }
}

// The font is chosen by family name with a pixel size, so text keeps its size in pixels on the
// image.
void CentredText(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool bold, const QColor& color)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace resgen::kit
