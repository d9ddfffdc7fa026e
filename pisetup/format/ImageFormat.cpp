/*
 * Maps picture format codes to their document names and back. The reverse lookup tests each named
 * code against imageFormatName, so both directions come from one switch.
 */
#include "ImageFormat.h"

namespace pisetup::format {

QString imageFormatName(int code)
{
    switch (code) {
    case Bmp:
        return QStringLiteral("bmp");
    case Png:
        return QStringLiteral("png");
    case Jpg:
        return QStringLiteral("jpg");
    case Csv:
        return QStringLiteral("csv");
    default:
        return QStringLiteral("float");
    }
}

int imageFormatCode(const QString& name)
{
    for (int code : {Bmp, Png, Jpg, Csv})
        if (name == imageFormatName(code))
            return code;
    return Float;
}

} // namespace pisetup::format
