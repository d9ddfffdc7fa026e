/*
 * Builds the colour lookups for the 2D view: a 768-entry distance ramp, grey-blue and grey ramps,
 * and a conversion from Windows COLORREF values.
 */
#include "f2DColorTables.h"

T_DistanceColors BuildColorTable()
{
    T_DistanceColors colors{};
    for (int i = 0; i < 256; ++i) {
        // Segments: red to yellow, then yellow to green, then green to blue. Example: i = 128
        // gives (255, 128, 0) in the first segment.
        colors[static_cast<std::size_t>(i)] = qRgb(255, i, 0);
        colors[static_cast<std::size_t>(256 + i)] = qRgb(255 - i, 255, 0);
        colors[static_cast<std::size_t>(512 + i)] = qRgb(0, 255 - i, i);
    }
    return colors;
}

T_2DColorTables::T_2DColorTables() : DistanceColors(BuildColorTable())
{
    for (int i = 0; i < 256; ++i) {
        // k runs from 128 at i = 0 to 255 at i = 255.
        const int k = 128 + i / 2;
        IntensityOutsideColors[static_cast<std::size_t>(i)] = qRgb(k, k, 255);
        DistanceOutsideColors[static_cast<std::size_t>(i)] = qRgb(k, k, k);
    }
}

QRgb FromColorRef(int colorRef)
{
    // COLORREF keeps red in the low byte, so 0x0000FF gives red 255, green 0, blue 0.
    return qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}
