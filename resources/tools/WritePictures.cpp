#include "Pictures.h"

#include <QDir>

namespace resgen {

bool WritePictures(const QString& folder, const std::vector<Picture>& pictures, QString& error)
{
    for (const Picture& picture : pictures) {
        const char* kind = picture.kind == PictureKind::Bitmap ? "bitmap"
            : picture.kind == PictureKind::Icon                ? "icon"
                                                               : "cursor";
        const QString subFolder = QDir(folder).filePath(QLatin1String(kind));
        QDir().mkpath(subFolder);
        QImage image = picture.image;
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
