/*
 * Paints the sensor bitmap from display values and a region mask, skips that work when nothing
 * changed, and stretches the bitmap onto the screen picture. PaintBitmap picks one PaintPixels
 * instantiation per picture, then marks the examined pixel. BitmapPainter::Paint keeps copies of
 * every input and the bitmap's cache key, and calls PaintBitmap only when SameAsPainted finds a
 * difference. StretchFivefold and SamePixels work on whole images and keep no state.
 */
#include "f2DPicturePaint.h"

#include "cMisc.h"

#include <algorithm>
#include <cstring>

namespace {

// Screen pixels per sensor pixel along each axis.
constexpr int kScale = 5;

// One picture kind at a time, so that the choice of table is made once per
// picture, not once per pixel. The bitmap's lines are reached through its
// bits: scanLine() checks for sharing on every call.
template <bool distance>
void PaintPixels(const float* display, const std::uint8_t* inside, const T_2DColorTables& tables,
                    const T_PixelColours& colours, uchar* bits, qsizetype bytesPerLine)
{
    // A bitmap scan line is a sensor column and the position in the line is the sensor row, so the
    // first and last rows get the button face colour and no picture values.
    for (int column = 0; column < kSensorColumns; ++column) {
        auto* line = reinterpret_cast<QRgb*>(bits + column * bytesPerLine);
        line[0] = colours.ButtonFace;
        line[kSensorRows - 1] = colours.ButtonFace;
        for (int row = 1; row < kSensorRows - 1; ++row) {
            // Display and mask are row-major: row 2, column 3 is index 2 x 64 + 3 = 131.
            const int index = row * kSensorColumns + column;
            line[row] = PixelColour(IntOrInvalid(display[index], -1), inside[index] != 0, distance, tables, colours);
        }
    }
}

} // namespace

void PaintBitmap(const float* display, const std::uint8_t* inside, bool distance, const T_2DColorTables& tables,
                 const T_PixelColours& colours, int examined, QImage& bitmap)
{
    // Writing through bits() changes the image's cacheKey, and Paint depends on that.
    uchar* bits = bitmap.bits();
    const qsizetype bytesPerLine = bitmap.bytesPerLine();
    if (distance)
        PaintPixels<true>(display, inside, tables, colours, bits, bytesPerLine);
    else
        PaintPixels<false>(display, inside, tables, colours, bits, bytesPerLine);
    // Out-of-range values such as -1 mark nothing. For 130, the scan line is 130 % 64 = 2 and the
    // entry is 130 / 64 = 2, which is row 2, column 2.
    if (examined >= 0 && examined < kPicturePixels)
        reinterpret_cast<QRgb*>(bits + (examined % kSensorColumns) * bytesPerLine)[examined / kSensorColumns] =
            colours.Examined;
}

bool BitmapPainter::Paint(const float* display, const std::uint8_t* inside, bool distance,
                          const T_2DColorTables& tables, const T_PixelColours& colours, int examined, QImage& bitmap)
{
    // Returns false without writing, so the bitmap and its cache key stay as they were.
    if (SameAsPainted(display, inside, distance, tables, colours, examined, bitmap))
        return false;
    PaintBitmap(display, inside, distance, tables, colours, examined, bitmap);
    // The sizes come from the members, so display and inside must each hold kPicturePixels
    // entries.
    std::memcpy(m_display.data(), display, sizeof m_display);
    std::memcpy(m_inside.data(), inside, sizeof m_inside);
    m_distance = distance;
    m_tables = tables;
    m_colours = colours;
    m_examined = examined;
    // The key is read after painting because PaintBitmap's writes change it; a key read earlier
    // would never match on the next call.
    m_bitmapKey = bitmap.cacheKey();
    m_painted = true;
    return true;
}

bool BitmapPainter::SameAsPainted(const float* display, const std::uint8_t* inside, bool distance,
                                  const T_2DColorTables& tables, const T_PixelColours& colours, int examined,
                                  const QImage& bitmap) const
{
    // Bit for bit: a picture with NaN values is as much the same as any other.
    const auto sameBytes = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The cheap scalar tests come first, before the array and colour-table memcmps. m_painted is
    // false until the first paint.
    return m_painted && bitmap.cacheKey() == m_bitmapKey && distance == m_distance && examined == m_examined
        && sameBytes(colours, m_colours) && std::memcmp(display, m_display.data(), sizeof m_display) == 0
        && std::memcmp(inside, m_inside.data(), sizeof m_inside) == 0 && sameBytes(tables, m_tables);
}

void StretchFivefold(const QImage& bitmap, QImage& screen)
{
    // One screen line is kSensorRows x 5 pixels of 4 bytes each.
    const std::size_t lineBytes = static_cast<std::size_t>(kSensorRows * kScale) * sizeof(QRgb);
    for (int column = 0; column < kSensorColumns; ++column) {
        const auto* source = reinterpret_cast<const QRgb*>(bitmap.constScanLine(column));
        auto* first = reinterpret_cast<QRgb*>(screen.scanLine(column * kScale));
        for (int row = 0; row < kSensorRows; ++row)
            std::fill_n(first + row * kScale, kScale, source[row]);
        // The finished first line is copied into the next four lines of the block, so each pixel
        // is spread only once.
        for (int repeat = 1; repeat < kScale; ++repeat)
            std::memcpy(screen.scanLine(column * kScale + repeat), first, lineBytes);
    }
}

bool SamePixels(const QImage& a, const QImage& b)
{
    // A null image has size 0 x 0, so it never matches a real bitmap. The equal bytesPerLine keeps
    // the memcmp over one layout.
    return a.size() == b.size() && a.format() == b.format() && a.bytesPerLine() == b.bytesPerLine()
        && std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}
