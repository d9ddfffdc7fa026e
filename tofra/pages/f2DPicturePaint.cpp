#include "f2DPicturePaint.h"

#include "cMisc.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kScale = 5;

} // namespace

void PaintBitmap(const float* display, const std::uint8_t* inside, bool distance, const T_2DColorTables& tables,
                 const T_PixelColours& colours, int examined, QImage& bitmap)
{
    for (int column = 0; column < kSensorColumns; ++column) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(column));
        for (int row = 0; row < kSensorRows; ++row) {
            const int index = row * kSensorColumns + column;
            QRgb colour;
            if (row == 0 || row == kSensorRows - 1)
                colour = colours.ButtonFace;
            else
                colour = PixelColour(IntOrInvalid(display[index], -1), inside[index] != 0, distance, tables, colours);
            line[row] = index == examined ? colours.Examined : colour;
        }
    }
}

void StretchFivefold(const QImage& bitmap, QImage& screen)
{
    const std::size_t lineBytes = static_cast<std::size_t>(kSensorRows * kScale) * sizeof(QRgb);
    for (int column = 0; column < kSensorColumns; ++column) {
        const auto* source = reinterpret_cast<const QRgb*>(bitmap.constScanLine(column));
        auto* first = reinterpret_cast<QRgb*>(screen.scanLine(column * kScale));
        for (int row = 0; row < kSensorRows; ++row)
            std::fill_n(first + row * kScale, kScale, source[row]);
        for (int repeat = 1; repeat < kScale; ++repeat)
            std::memcpy(screen.scanLine(column * kScale + repeat), first, lineBytes);
    }
}

bool SamePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.format() == b.format() && a.bytesPerLine() == b.bytesPerLine()
        && std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}
