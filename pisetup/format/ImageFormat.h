#pragma once
// Picture formats of the document. The codes are also the item indexes of the
// editor's two image combo boxes; 0 means the picture is not sent.

#include <QString>

namespace pisetup::format {

enum ImageFormatCode { Deactivated = 0, Bmp = 1, Png = 2, Jpg = 3, Csv = 4, Float = 5 };

// The "imageformat" value of a code: 1 "bmp" ... 4 "csv", any other "float".
QString imageFormatName(int code);
// The code of an "imageformat" value (case-sensitive); unknown values are Float.
int imageFormatCode(const QString& name);

} // namespace pisetup::format
