#pragma once
// Turning the normalised values of a picture into its colours on screen,
// without a widget: one colour per sensor pixel from the colour tables into
// the 50 x 64 bitmap (x = row, y = column), and the bitmap stretched onto the
// screen picture so that each sensor pixel covers 5 x 5 screen pixels.

#include "VqsRecords.h"
#include "f2DColorTables.h"

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// The colours of a drawing that come from the settings, not the picture.
struct T_PixelColours {
    QRgb ButtonFace = 0;      // rows 0 and 49
    QRgb Examined = 0;        // the examined pixel
    QRgb InvMinIntensity = 0; // -2 inside a region, intensity
    QRgb InvMaxIntensity = 0; // -1 inside a region, intensity
    QRgb InvMinDistance = 0;  // -1 (and other negatives) inside a region, distance
    QRgb InvMaxDistance = 0;  // -2 inside a region, distance
};

// The colour of a sensor pixel in rows 1 to 48 whose display value,
// truncated toward zero, is v (inline: it runs for every pixel).
inline QRgb PixelColour(int v, bool insideRegion, bool distance, const T_2DColorTables& tables,
                        const T_PixelColours& colours)
{
    if (!insideRegion) {
        if (v < 0)
            v = 255;
        return distance ? tables.DistanceOutsideColors[static_cast<std::size_t>(std::clamp(v / 3, 0, 255))]
                        : tables.IntensityOutsideColors[static_cast<std::size_t>(std::clamp(v, 0, 255))];
    }
    if (!distance)
        return v == -1 ? colours.InvMaxIntensity
            : v == -2  ? colours.InvMinIntensity
                       : qRgb(v & 0xFF, v & 0xFF, v & 0xFF);
    return v == -1 ? colours.InvMinDistance
        : v == -2  ? colours.InvMaxDistance
        : v < 0    ? colours.InvMinDistance
                   : tables.DistanceColors[static_cast<std::size_t>(std::clamp(v, 0, 767))];
}

// Colours the 50 x 64 bitmap from the display values (index row x 64 +
// column); inside: 1 for the pixels a region holds; examined: the index of
// the examined pixel, -1 none.
void PaintBitmap(const float* display, const std::uint8_t* inside, bool distance, const T_2DColorTables& tables,
                 const T_PixelColours& colours, int examined, QImage& bitmap);

// PaintBitmap, skipped when everything the bitmap is painted from equals
// what it was last painted from and the bitmap was not touched since. The
// live view draws each picture again with every "nothing new" answer of the
// sensor, several times between two new pictures.
class BitmapPainter {
public:
    // True when it painted.
    bool Paint(const float* display, const std::uint8_t* inside, bool distance, const T_2DColorTables& tables,
               const T_PixelColours& colours, int examined, QImage& bitmap);

private:
    bool SameAsPainted(const float* display, const std::uint8_t* inside, bool distance,
                       const T_2DColorTables& tables, const T_PixelColours& colours, int examined,
                       const QImage& bitmap) const;

    bool m_painted = false;
    std::array<float, kPicturePixels> m_display{};
    std::array<std::uint8_t, kPicturePixels> m_inside{};
    bool m_distance = false;
    T_2DColorTables m_tables;
    T_PixelColours m_colours;
    int m_examined = -1;
    // Changes with every write access to the bitmap's pixels.
    qint64 m_bitmapKey = 0;
};

// Each pixel of the 50 x 64 bitmap becomes a 5 x 5 block of the 250 x 320
// screen picture.
void StretchFivefold(const QImage& bitmap, QImage& screen);

// The same pixels in two pictures of the same size and format.
bool SamePixels(const QImage& a, const QImage& b);
