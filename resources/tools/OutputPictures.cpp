// The switching functions of the two outputs: small glyphs for the I/O
// monitor's function buttons (40 x 24) and the large characteristic of each
// output mode (317 x 108) with its axes and points.

#include "PictureKit.h"
#include "Pictures.h"

#include <QPolygonF>

namespace resgen {

using namespace kit;

namespace {

// The eight output modes: hysteresis and window, each normally open or
// normally closed, and the analog ramps for voltage and current, rising or
// falling.
struct Mode {
    int glyphId;
    int pictureId;
    bool analog;
    bool window;   // switching: window instead of hysteresis
    bool inverted; // switching: normally closed; analog: falling
    const char* quantity; // analog: "U" or "I"
};

constexpr Mode kModes[] = {
    {4200, 4210, false, false, false, ""},  {4201, 4211, false, false, true, ""},
    {4202, 4212, false, true, false, ""},   {4203, 4213, false, true, true, ""},
    {4204, 4214, true, false, false, "U"},  {4205, 4215, true, false, false, "I"},
    {4206, 4216, true, false, true, "U"},   {4207, 4217, true, false, true, "I"},
};

// The curve of a mode in unit coordinates: x the measured value from left
// to right, y 0 (off, low) to 1 (on, high).
QPolygonF Curve(const Mode& mode)
{
    if (mode.analog) {
        const qreal start = mode.inverted ? 1 : 0;
        const qreal end = 1 - start;
        return QPolygonF{QPointF(0, start), QPointF(0.25, start), QPointF(0.75, end), QPointF(1, end)};
    }
    const qreal off = mode.inverted ? 1 : 0;
    const qreal on = 1 - off;
    if (mode.window)
        return QPolygonF{QPointF(0, off), QPointF(0.3, off), QPointF(0.3, on), QPointF(0.7, on),
                         QPointF(0.7, off), QPointF(1, off)};
    return QPolygonF{QPointF(0, off), QPointF(0.5, off), QPointF(0.5, on), QPointF(1, on)};
}

QPolygonF Place(const QPolygonF& curve, const QRectF& r)
{
    QPolygonF out;
    for (const QPointF& pt : curve)
        out << QPointF(r.left() + pt.x() * r.width(), r.bottom() - pt.y() * r.height());
    return out;
}

Picture Glyph(const Mode& mode)
{
    QImage image = Canvas(40, 24);
    QPainter p(&image);
    Prepare(p);
    p.setPen(QPen(kGrey, 1));
    p.drawLine(QPointF(3, 21.5), QPointF(37, 21.5));
    p.drawLine(QPointF(3.5, 2), QPointF(3.5, 22));
    p.setPen(QPen(mode.analog ? kAccent : kBrand, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(Place(Curve(mode), QRectF(4, 4, 32, 16)));
    if (!mode.window && !mode.analog) {
        // The hysteresis: the back-switch edge a little left of the switch edge.
        p.setPen(QPen(mode.analog ? kAccent : kBrand, 1, Qt::DashLine));
        p.drawLine(QPointF(16, 4), QPointF(16, 20));
    }
    if (mode.analog)
        CentredText(p, QRectF(26, 1, 14, 11), QLatin1String(mode.quantity), 9, true, kBrandDark);
    p.end();
    return Picture{PictureKind::Bitmap, mode.glyphId, image, {}};
}

Picture Characteristic(const Mode& mode)
{
    QImage image(317, 108, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    Prepare(p);
    const QRectF plot(48, 14, 250, 62);

    p.setPen(QPen(QColor(225, 225, 225), 1));
    for (int i = 1; i < 10; ++i)
        p.drawLine(QPointF(plot.left() + plot.width() * i / 10, plot.top()),
                   QPointF(plot.left() + plot.width() * i / 10, plot.bottom()));
    Arrow(p, QPointF(plot.left(), plot.bottom()), QPointF(plot.right() + 12, plot.bottom()), kBrandDark, 1.2);
    Arrow(p, QPointF(plot.left(), plot.bottom()), QPointF(plot.left(), plot.top() - 10), kBrandDark, 1.2);

    const QString high = mode.analog ? (QLatin1String(mode.quantity) == QLatin1String("U") ? QStringLiteral("10 V")
                                                                                           : QStringLiteral("20 mA"))
                                     : QStringLiteral("ON");
    const QString low = mode.analog ? (QLatin1String(mode.quantity) == QLatin1String("U") ? QStringLiteral("0 V")
                                                                                          : QStringLiteral("4 mA"))
                                    : QStringLiteral("OFF");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(kBrandDark);
    p.drawText(QRectF(0, plot.top() - 6, 44, 12), Qt::AlignRight | Qt::AlignVCenter, high);
    p.drawText(QRectF(0, plot.bottom() - 6, 44, 12), Qt::AlignRight | Qt::AlignVCenter, low);

    const QPolygonF curve = Place(Curve(mode), plot);
    p.setPen(QPen(mode.analog ? kAccent : kBrand, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(curve);

    // Mark the points the user sets under the axis.
    QStringList labels;
    QList<qreal> places;
    if (mode.analog) {
        labels << QStringLiteral("Start") << QStringLiteral("End");
        places << 0.25 << 0.75;
    } else if (mode.window) {
        labels << QStringLiteral("SP1") << QStringLiteral("SP2");
        places << 0.3 << 0.7;
    } else {
        labels << QStringLiteral("SP2") << QStringLiteral("SP1");
        places << 0.42 << 0.5;
        p.setPen(QPen(kBrand, 1.5, Qt::DashLine));
        const qreal x = plot.left() + plot.width() * 0.42;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    for (int i = 0; i < labels.size(); ++i) {
        const qreal x = plot.left() + plot.width() * places[i];
        p.setPen(QPen(kGrey, 1, Qt::DotLine));
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 6));
        p.setPen(kBrandDark);
        p.drawText(QRectF(x - 22, plot.bottom() + 6, 44, 14), Qt::AlignCenter, labels[i]);
    }
    // No unit on the axis: the picture serves every unit, and the page's
    // unit label beside the bar names the one the sensor works in.
    p.end();
    return Picture{PictureKind::Bitmap, mode.pictureId, image, {}};
}

} // namespace

std::vector<Picture> OutputPictures()
{
    std::vector<Picture> out;
    for (const Mode& mode : kModes) {
        out.push_back(Glyph(mode));
        out.push_back(Characteristic(mode));
    }
    return out;
}

} // namespace resgen
