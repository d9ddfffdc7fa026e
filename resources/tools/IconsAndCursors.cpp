// Icons: the program icon (32 x 32), the connection indicator (20 x 20),
// the product tree (18 x 18) and the sensor temperature (16 x 16). Cursors
// (32 x 32): busy, rotation of the 3D view, drawing a region in the 2D view.

#include "PictureKit.h"
#include "Pictures.h"

#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace resgen {

using namespace kit;

namespace {

Picture Draw(PictureKind kind, int id, int size, const std::function<void(QPainter&)>& draw, QPoint hotspot = {})
{
    QImage image = Canvas(size, size);
    QPainter p(&image);
    Prepare(p);
    draw(p);
    p.end();
    return Picture{kind, id, image, hotspot};
}

void ConnectionLight(QPainter& p, bool on)
{
    const QColor light = on ? kGreen : kRed;
    QRadialGradient glow(QPointF(8, 8), 10);
    glow.setColorAt(0, light.lighter(170));
    glow.setColorAt(1, light.darker(120));
    p.setPen(QPen(light.darker(160), 1));
    p.setBrush(glow);
    p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    if (on) {
        p.drawLine(QPointF(6, 10), QPointF(14, 10));
        p.drawLine(QPointF(10, 6), QPointF(10, 14));
    } else {
        p.drawLine(QPointF(6, 10), QPointF(14, 10));
    }
}

void TreeProduct(QPainter& p, int look)
{
    Document(p, QRectF(3, 1.5, 11, 15), look == 2 ? QColor(230, 245, 230) : kPaper);
    if (look == 2)
        CheckBadge(p, QPointF(13.5, 13.5), 4.5);
    if (look == 3) { // beyond the externally switched slots: greyed
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 140));
        p.drawRect(QRectF(2, 1, 13, 16));
    }
    if (look == 4) { // one of the slots 1 to 4 that the inputs select
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(13.5, 13.5), 4.5, 4.5);
        CentredText(p, QRectF(9, 9, 9, 9), QStringLiteral("E"), 7, true, Qt::white);
    }
}

void Thermometer(QPainter& p, qreal level, const QColor& colour)
{
    p.setPen(QPen(kGrey.darker(130), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(6, 1, 4, 11), 2, 2);
    p.drawEllipse(QPointF(8, 12.5), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(8, 12.5), 2.2, 2.2);
    const qreal top = 11 - 9 * level;
    p.drawRect(QRectF(7, top, 2, 12 - top));
}

void Hourglass(QPainter& p)
{
    QPolygonF glass{QPointF(9, 4), QPointF(23, 4), QPointF(17, 16), QPointF(23, 28), QPointF(9, 28), QPointF(15, 16)};
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(glass);
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(QColor(235, 240, 250));
    p.drawPolygon(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF{QPointF(12, 8), QPointF(20, 8), QPointF(16, 15)});
    p.drawPolygon(QPolygonF{QPointF(11.5, 26.5), QPointF(20.5, 26.5), QPointF(16, 21)});
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 3), QPointF(25, 3));
    p.drawLine(QPointF(7, 29), QPointF(25, 29));
}

void RotationArrows(QPainter& p)
{
    for (const QColor& colour : {QColor(Qt::white), QColor(Qt::black)}) {
        const qreal width = colour == Qt::white ? 4.5 : 2;
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 140 * 16);
        p.drawArc(QRectF(5, 5, 22, 22), 210 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const qreal s = colour == Qt::white ? 1.35 : 1.0;
        auto head = [&](QPointF tip, QPointF back1, QPointF back2) {
            const QPointF mid = (back1 + back2) / 2;
            p.drawPolygon(QPolygonF{mid + (tip - mid) * s, mid + (back1 - mid) * s, mid + (back2 - mid) * s});
        };
        head(QPointF(7, 12), QPointF(2, 6), QPointF(10, 5));
        head(QPointF(25, 20), QPointF(30, 26), QPointF(22, 27));
    }
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 16), 1.6, 1.6);
}

void RegionCross(QPainter& p)
{
    for (const QColor& colour : {QColor(Qt::white), QColor(Qt::black)}) {
        p.setPen(QPen(colour, colour == Qt::white ? 3 : 1));
        p.drawLine(QPointF(10, 1), QPointF(10, 19));
        p.drawLine(QPointF(1, 10), QPointF(19, 10));
    }
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(16, 16, 13, 11));
    p.setPen(QPen(kRed, 1.5, Qt::DashLine));
    p.drawRect(QRectF(16, 16, 13, 11));
}

} // namespace

std::vector<Picture> IconsAndCursors()
{
    std::vector<Picture> out;
    out.push_back(Draw(PictureKind::Icon, 4000, 32, [](QPainter& p) {
        HeightField(p, QRectF(0, 12, 32, 20), kBrand, 4, 5);
        Sensor(p, QRectF(8, 1, 16, 13), QColor(180, 186, 196));
    }));
    out.push_back(Draw(PictureKind::Icon, 4100, 20, [](QPainter& p) { ConnectionLight(p, false); }));
    out.push_back(Draw(PictureKind::Icon, 4101, 20, [](QPainter& p) { ConnectionLight(p, true); }));
    out.push_back(Draw(PictureKind::Icon, 4304, 18, [](QPainter& p) { Sensor(p, QRectF(1.5, 2, 15, 14), kGrey); }));
    for (int look = 1; look <= 4; ++look)
        out.push_back(Draw(PictureKind::Icon, 4299 + look, 18, [look](QPainter& p) { TreeProduct(p, look); }));
    struct Heat {
        int id;
        qreal level;
        QColor colour;
    };
    const Heat heats[] = {{4315, 0.2, kGreen},           {4314, 0.4, QColor(150, 190, 40)},
                          {4313, 0.6, QColor(230, 190, 30)}, {4312, 0.8, kAccent},
                          {4311, 1.0, kRed}};
    for (const Heat& heat : heats)
        out.push_back(Draw(PictureKind::Icon, heat.id, 16,
                           [heat](QPainter& p) { Thermometer(p, heat.level, heat.colour); }));
    out.push_back(Draw(PictureKind::Cursor, 4260, 32, Hourglass, QPoint(16, 16)));
    out.push_back(Draw(PictureKind::Cursor, 4261, 32, RotationArrows, QPoint(16, 16)));
    out.push_back(Draw(PictureKind::Cursor, 4262, 32, RegionCross, QPoint(10, 10)));
    return out;
}

} // namespace resgen
