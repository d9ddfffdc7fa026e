// Glyphs of the main window's tool buttons (24 x 24), the task buttons'
// state marks (24 x 24) and the info button (16 x 16).

#include "PictureKit.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace resgen {

using namespace kit;

namespace {

constexpr int kGlyph = 24;

// Each glyph gets a fresh square Canvas of the given size, set up by Prepare. The painter is ended
// before the image is copied into a Bitmap Picture, and the Picture's last member is left empty.
Picture Draw(int id, int size, const std::function<void(QPainter&)>& draw)
{
    QImage image = Canvas(size, size);
    QPainter p(&image);
    Prepare(p);
    draw(p);
    p.end();
    return Picture{PictureKind::Bitmap, id, image, {}};
}

// tip is the right end of the two pins. The body spans tip.x() - 8 to tip.x() - 2, and the pins
// reach to tip.x() + 1.5. The socket's width is 23 - socketLeft, so it always ends at x = 23. With
// tip (11, 12) joined, the socket starts at 12.5, touching the pins. With tip (9, 12) apart, it
// starts at 15, leaving a 4.5-pixel gap.
void Plug(QPainter& p, QPointF tip, bool joined)
{
    // A cable coming from the left into a plug body; two pins point right.
    p.setPen(QPen(kBrandDark, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, tip.y()), QPointF(tip.x() - 8, tip.y()));
    p.setPen(QPen(kBrandDark, 1));
    p.setBrush(kBrand);
    p.drawRoundedRect(QRectF(tip.x() - 8, tip.y() - 4.5, 6, 9), 1.5, 1.5);
    p.setPen(QPen(QColor(200, 170, 60), 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(tip.x() - 2, tip.y() - 2.2), QPointF(tip.x() + 1.5, tip.y() - 2.2));
    p.drawLine(QPointF(tip.x() - 2, tip.y() + 2.2), QPointF(tip.x() + 1.5, tip.y() + 2.2));
    // The socket on the right.
    const qreal socketLeft = joined ? tip.x() + 1.5 : tip.x() + 6;
    p.setPen(QPen(kGrey.darker(140), 1));
    p.setBrush(QColor(210, 210, 210));
    p.drawRoundedRect(QRectF(socketLeft, tip.y() - 6, 23 - socketLeft, 12), 1.5, 1.5);
}

// States 0 to 3 are drawn here. Any other value falls to the default case and is drawn as done,
// with a CheckBadge of 10 at the centre.
void TaskMark(QPainter& p, int state)
{
    const QPointF c(12, 12);
    switch (state) {
    case 0: // not yet reachable
        p.setPen(QPen(QColor(170, 170, 170), 2));
        p.setBrush(QColor(225, 225, 225));
        p.drawEllipse(c, 8, 8);
        break;
    case 1: // reachable
        p.setPen(QPen(kBrand, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(c, 8, 8);
        break;
    case 2: // the task being worked on
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(c, 10, 10);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{QPointF(9, 6.5), QPointF(17, 12), QPointF(9, 17.5)});
        break;
    case 3: // available, not started
        p.setPen(QPen(kBrand, 2));
        p.setBrush(kBrandLight.lighter(130));
        p.drawEllipse(c, 8, 8);
        break;
    default: // done
        CheckBadge(p, c, 10);
        break;
    }
}

void Window(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kBrandDark, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(kBrand);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 3));
}

// The fill is the frame's own colour at alpha 40 of 255, so anything under the region shows
// through.
void RegionFrame(QPainter& p, const QRectF& r, const QColor& color)
{
    p.setPen(QPen(color, 1.6, Qt::DashLine));
    p.setBrush(QColor(color.red(), color.green(), color.blue(), 40));
    p.drawRect(r);
}

} // namespace

std::vector<Picture> ToolbarGlyphs()
{
    std::vector<Picture> out;
    for (int state = 0; state <= 4; ++state) {
        // Identifiers by state: 0 -> 2053, 1 -> 2051, 2 -> 2050, 3 -> 2052, 4 -> 2054.
        static const int kIds[] = {2053, 2051, 2050, 2052, 2054};
        // kIds is indexed by state, so the order of the loop decides only the order of the
        // pictures in out.
        out.push_back(Draw(kIds[state], kGlyph, [state](QPainter& p) { TaskMark(p, state); }));
    }
    // 4140 has plug and socket joined; 4141 has them apart, with a cross badge at the lower right.
    out.push_back(Draw(4140, kGlyph, [](QPainter& p) { Plug(p, QPointF(11, 12), true); }));
    out.push_back(Draw(4141, kGlyph, [](QPainter& p) {
        Plug(p, QPointF(9, 12), false);
        CrossBadge(p, QPointF(17.5, 18.5), 5);
    }));
    out.push_back(Draw(4142, kGlyph, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBrand);
        p.drawEllipse(QPointF(12, 12), 11, 11);
        CentredText(p, QRectF(0, 0, 24, 24), QStringLiteral("?"), 17, true, Qt::white);
    }));
    out.push_back(Draw(4143, kGlyph, [](QPainter& p) {
        Document(p, QRectF(3, 1.5, 14, 19), kPaper);
        PlusBadge(p, QPointF(17, 17), 6);
    }));
    out.push_back(Draw(4144, kGlyph, [](QPainter& p) {
        Document(p, QRectF(3, 1.5, 14, 19), kPaper);
        CrossBadge(p, QPointF(17, 17), 6);
    }));
    // Store to device: a product file goes into the sensor.
    out.push_back(Draw(4145, kGlyph, [](QPainter& p) {
        // The arrow runs from the floppy at the lower left up to the sensor at the upper right.
        Floppy(p, QRectF(1, 12, 11, 11));
        Sensor(p, QRectF(12, 1, 11, 11), kGrey.lighter(130));
        Arrow(p, QPointF(8, 14), QPointF(14, 8), kAccent, 2.2);
    }));
    // Load from device: the product goes from the sensor into a file.
    out.push_back(Draw(4146, kGlyph, [](QPainter& p) {
        Sensor(p, QRectF(1, 1, 11, 11), kGrey.lighter(130));
        Floppy(p, QRectF(12, 12, 11, 11));
        // The arrow runs down from the sensor at the upper left towards the floppy at the lower
        // right.
        Arrow(p, QPointF(8, 14), QPointF(11.5, 20), kGreen, 2.2);
    }));
    out.push_back(Draw(4160, kGlyph, [](QPainter& p) {
        Floppy(p, QRectF(1, 1, 15, 15));
        p.setPen(QPen(kBrandDark, 1));
        QLinearGradient sky(QPointF(10, 10), QPointF(10, 23));
        sky.setColorAt(0, kBrandLight);
        sky.setColorAt(1, Qt::white);
        p.setBrush(sky);
        p.drawRect(QRectF(9, 9, 14, 14));
        p.setBrush(kGreen);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF{QPointF(9.5, 22.5), QPointF(14, 15), QPointF(18, 19), QPointF(20, 17),
                                QPointF(22.5, 22.5)});
    }));
    // i = 1..3 draws lines at 12.5, 16 and 19.5. These split the 14-pixel square from 9 to 23 into
    // four cells of 3.5 each way.
    out.push_back(Draw(4161, kGlyph, [](QPainter& p) {
        Floppy(p, QRectF(1, 1, 15, 15));
        p.setPen(QPen(kBrandDark, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 9, 14, 14));
        for (int i = 1; i < 4; ++i) {
            p.drawLine(QPointF(9, 9 + i * 3.5), QPointF(23, 9 + i * 3.5));
            p.drawLine(QPointF(9 + i * 3.5, 9), QPointF(9 + i * 3.5, 23));
        }
    }));
    out.push_back(Draw(4165, kGlyph, [](QPainter& p) {
        Window(p, QRectF(1.5, 3.5, 21, 17));
        p.setPen(QPen(kBrand, 1));
        p.setBrush(kBrandLight);
        p.drawRect(QRectF(5, 9, 9, 8));
    }));
    out.push_back(Draw(4166, kGlyph, [](QPainter& p) {
        Window(p, QRectF(1.5, 3.5, 21, 17));
        Arrow(p, QPointF(12, 13), QPointF(4, 7.5), kBrand, 1.4);
        Arrow(p, QPointF(12, 13), QPointF(20, 7.5), kBrand, 1.4);
        Arrow(p, QPointF(12, 13), QPointF(4, 19), kBrand, 1.4);
        Arrow(p, QPointF(12, 13), QPointF(20, 19), kBrand, 1.4);
    }));
    out.push_back(Draw(4170, kGlyph, [](QPainter& p) {
        p.setPen(QPen(kBrandDark, 1));
        // i = 0..5 gives six lines each way at 2, 6, ..., 22, which makes five cells of 4 pixels.
        for (int i = 0; i <= 5; ++i) {
            p.drawLine(QPointF(2 + i * 4, 2), QPointF(2 + i * 4, 22));
            p.drawLine(QPointF(2, 2 + i * 4), QPointF(22, 2 + i * 4));
        }
    }));
    out.push_back(Draw(4171, kGlyph, [](QPainter& p) {
        static const int kHeights[] = {6, 11, 17, 20, 14, 9, 5};
        for (int i = 0; i < 7; ++i) {
            // The hue falls as a bar grows, so taller bars are warmer. Height 5 gives hue 185;
            // height 20 gives 240 - 220 = 20.
            const QColor c = QColor::fromHsv(240 - kHeights[i] * 11, 220, 230);
            p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(3 + i * 3, 22), QPointF(3 + i * 3, 22 - kHeights[i]));
        }
    }));
    // The rectangle reaches one pixel past the left and right edges of the 24-pixel canvas.
    out.push_back(Draw(4172, kGlyph, [](QPainter& p) { HeightField(p, QRectF(-1, 0, 26, 24), kBrand, 5, 5); }));
    out.push_back(Draw(4173, kGlyph, [](QPainter& p) {
        p.setPen(QPen(kBrand, 1.2));
        for (int row = 0; row < 4; ++row) {
            QPolygonF line;
            for (int x = 0; x <= 20; x += 2)
                line << QPointF(2 + x, 8 + row * 4 - ((x > 6 && x < 14) ? 4 - row : 0));
            p.drawPolyline(line);
        }
    }));
    out.push_back(Draw(4174, kGlyph, [](QPainter& p) {
        // Two cubic curves meet at the peak (12, 4), and the gradient runs from red at the peak
        // through yellow to the brand colour at the base.
        QPainterPath hill;
        hill.moveTo(1, 21);
        hill.cubicTo(7, 21, 8, 4, 12, 4);
        hill.cubicTo(16, 4, 17, 21, 23, 21);
        hill.closeSubpath();
        QLinearGradient shade(QPointF(12, 4), QPointF(12, 21));
        shade.setColorAt(0, kRed);
        shade.setColorAt(0.5, QColor(240, 200, 40));
        shade.setColorAt(1, kBrand);
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawPath(hill);
    }));
    out.push_back(Draw(4175, kGlyph, [](QPainter& p) {
        RegionFrame(p, QRectF(2, 3, 15, 13), kRed);
        PlusBadge(p, QPointF(17.5, 17.5), 5.5);
    }));
    out.push_back(Draw(4176, kGlyph, [](QPainter& p) {
        RegionFrame(p, QRectF(2, 2, 13, 11), kRed);
        RegionFrame(p, QRectF(8, 9, 13, 11), kRed.darker(120));
    }));
    out.push_back(Draw(4177, kGlyph, [](QPainter& p) {
        RegionFrame(p, QRectF(2, 3, 15, 13), kRed);
        CrossBadge(p, QPointF(17.5, 17.5), 5.5);
    }));
    // The info button is 16 x 16: a filled circle with a white dot above a white bar.
    out.push_back(Draw(4218, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBrand);
        p.drawEllipse(QPointF(8, 8), 7.5, 7.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 4.3), 1.4, 1.4);
        p.drawRect(QRectF(6.9, 6.5, 2.2, 6.5));
    }));
    return out;
}

} // namespace resgen
