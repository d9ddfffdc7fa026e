/*
 * Stores every picture as a PNG named by its id, in a subfolder of folder named after its kind:
 * bitmap, icon or cursor. A picture that has an alpha channel but only fully opaque pixels is
 * converted to RGB32 first. Cursors carry their hotspot as the PNG texts HotspotX and HotspotY.
 * Writing stops at the first picture whose file already exists or cannot be saved. Files left in
 * folder from an earlier run therefore make the next run fail with "drawn twice".
 */
#include "Pictures.h"

#include <QDir>

namespace resgen {

namespace {

bool OpaqueEverywhere(const QImage& image)
{
    // Converting to ARGB32 lets each scan line be read as QRgb values, whatever the source format.
    // An image with no pixels counts as opaque.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

bool WritePictures(const QString& folder, const std::vector<Picture>& pictures, QString& error)
{
    for (const Picture& picture : pictures) {
        const char* kind = picture.kind == PictureKind::Bitmap ? "bitmap"
            : picture.kind == PictureKind::Icon                ? "icon"
                                                               : "cursor";
        const QString subFolder = QDir(folder).filePath(QLatin1String(kind));
        QDir().mkpath(subFolder);
        // A picture without a see-through pixel is stored without alpha: a
        // third less to decode at every start, and no conversion on its way
        // to the screen.
        QImage image = picture.image.hasAlphaChannel() && OpaqueEverywhere(picture.image)
            ? picture.image.convertToFormat(QImage::Format_RGB32)
            : picture.image;
        if (picture.kind == PictureKind::Cursor) {
            image.setText(QStringLiteral("HotspotX"), QString::number(picture.hotspot.x()));
            image.setText(QStringLiteral("HotspotY"), QString::number(picture.hotspot.y()));
        }
        const QString path = QDir(subFolder).filePath(QStringLiteral("%1.png").arg(picture.id));
        if (QFile::exists(path)) {
            error = path + QStringLiteral(": drawn twice");
            return false;
        }
        if (!image.save(path, "PNG")) {
            error = path + QStringLiteral(": cannot be written");
            return false;
        }
    }
    return true;
}

} // namespace resgen
