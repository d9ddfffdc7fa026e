// The large pictures: the two image buttons on the left in their normal,
// hover and pressed looks, the panel behind them, the empty work area, the
// splash picture (400 x 320) and the about banner (545 x 325).

#include "PictureKit.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace resgen {

using namespace kit;

namespace {

constexpr int kButtonWidth = 176;
constexpr int kButtonHeight = 56;

Picture ImageButton(int id, int look)
{
    QImage image = Canvas(kButtonWidth, kButtonHeight);
    QPainter p(&image);
    Prepare(p);
    const QColor top = look == 0 ? kBrand.lighter(125) : look == 1 ? kBrandLight : kBrandDark;
    const QColor bottom = look == 0 ? kBrandDark : look == 1 ? kBrand : kBrand.darker(110);
    QLinearGradient fill(QPointF(0, 0), QPointF(0, kButtonHeight));
    fill.setColorAt(0, look == 2 ? bottom : top);
    fill.setColorAt(1, look == 2 ? top : bottom);
    p.setPen(QPen(look == 1 ? kAccent : kBrandDark.darker(120), look == 1 ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, kButtonWidth - 2, kButtonHeight - 2), 9, 9);
    // A highlight band, pressed in when the button is down.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, look == 2 ? 18 : 55));
    p.drawRoundedRect(QRectF(5, look == 2 ? 30 : 4, kButtonWidth - 10, 20), 7, 7);
    p.end();
    return Picture{PictureKind::Bitmap, id, image, {}};
}

Picture ButtonPanel()
{
    QImage image(190, 250, QImage::Format_ARGB32);
    QPainter p(&image);
    Prepare(p);
    QLinearGradient fill(QPointF(0, 0), QPointF(190, 250));
    fill.setColorAt(0, QColor(232, 238, 246));
    fill.setColorAt(1, QColor(196, 210, 230));
    p.fillRect(image.rect(), fill);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    for (int x = -250; x < 190; x += 14)
        p.drawLine(QPointF(x, 250), QPointF(x + 250, 0));
    p.end();
    return Picture{PictureKind::Bitmap, 2010, image, {}};
}

void Backdrop(QPainter& p, const QRectF& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, kBrandDark);
    sky.setColorAt(1, kBrand);
    p.fillRect(r, sky);
    QRadialGradient glow(QPointF(r.width() * 0.7, r.height() * 0.35), r.width() * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 50));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, glow);
}

// The sensor above a height field, with its light cone reaching down.
void SensorOverScene(QPainter& p, const QRectF& sensor, const QRectF& field)
{
    QLinearGradient cone(sensor.center(), QPointF(sensor.center().x(), field.bottom()));
    cone.setColorAt(0, QColor(255, 255, 255, 90));
    cone.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(cone);
    p.drawPolygon(QPolygonF{QPointF(sensor.center().x() - sensor.width() * 0.15, sensor.bottom()),
                            QPointF(sensor.center().x() + sensor.width() * 0.15, sensor.bottom()),
                            QPointF(field.right() - field.width() * 0.1, field.bottom()),
                            QPointF(field.left() + field.width() * 0.1, field.bottom())});
    HeightField(p, field, QColor(140, 220, 255), 12, 16);
    Sensor(p, sensor, QColor(190, 196, 204));
}

// The splash labels (program name, software, article and version, legal
// line) lie on the lower part in the form's dark text colours: that part is
// a light, plain panel with nothing painted where they go; the picture
// proper fills the band above them and the strip on their left.
Picture Splash()
{
    constexpr double kPanelTop = 158;
    QImage image(400, 320, QImage::Format_ARGB32);
    QPainter p(&image);
    Prepare(p);
    const QRectF band(0, 0, 400, kPanelTop);
    Backdrop(p, band);
    SensorOverScene(p, QRectF(172, 12, 56, 44), QRectF(70, 68, 260, 80));
    QLinearGradient panel(QPointF(0, kPanelTop), QPointF(0, 320));
    panel.setColorAt(0, QColor(252, 253, 255));
    panel.setColorAt(1, QColor(232, 238, 246));
    p.fillRect(QRectF(0, kPanelTop, 400, 320 - kPanelTop), panel);
    p.fillRect(QRectF(0, kPanelTop, 400, 3), kAccent);
    // A small height field in the strip left of the labels.
    p.setOpacity(0.8);
    HeightField(p, QRectF(10, 196, 80, 60), kBrand, 6, 8);
    p.end();
    return Picture{PictureKind::Bitmap, 2021, image, {}};
}

Picture AboutBanner()
{
    QImage image(545, 325, QImage::Format_ARGB32);
    QPainter p(&image);
    Prepare(p);
    Backdrop(p, image.rect());
    SensorOverScene(p, QRectF(370, 30, 100, 78), QRectF(250, 140, 290, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(28, 112, 200, 4));
    CentredText(p, QRectF(20, 60, 220, 50), QStringLiteral("ardel tofrA"), 32, true, Qt::white);
    CentredText(p, QRectF(20, 122, 220, 22), QStringLiteral("velbor zodadedivu"), 14, false,
                QColor(210, 225, 245));
    p.end();
    return Picture{PictureKind::Bitmap, 2060, image, {}};
}

Picture WorkArea()
{
    QImage image(498, 370, QImage::Format_ARGB32);
    QPainter p(&image);
    Prepare(p);
    QLinearGradient fill(QPointF(0, 0), QPointF(0, 370));
    fill.setColorAt(0, QColor(248, 250, 253));
    fill.setColorAt(1, QColor(220, 228, 240));
    p.fillRect(image.rect(), fill);
    p.setOpacity(0.35);
    HeightField(p, QRectF(40, 150, 420, 200), kBrand, 12, 18);
    Sensor(p, QRectF(209, 40, 80, 62), QColor(170, 180, 195));
    p.end();
    return Picture{PictureKind::Bitmap, 2020, image, {}};
}

} // namespace

std::vector<Picture> Scenes()
{
    return {ImageButton(2000, 0), ImageButton(2001, 1), ImageButton(2002, 2), ButtonPanel(),
            WorkArea(),           Splash(),             AboutBanner()};
}

} // namespace resgen
