#pragma once
// The colour tables of the 2D view, built once: the distance scale from red
// (near) over yellow and green to blue (far), and the two ramps for pixels
// that lie outside every region of interest.

#include <QColor>
#include <QRgb>

#include <array>

struct T_2DColorTables {
    static constexpr int kDistanceEntries = 768;
    static constexpr int kRampEntries = 256;

    std::array<QRgb, kDistanceEntries> DistanceColors{};
    std::array<QRgb, kRampEntries> IntensityOutsideColors{};
    std::array<QRgb, kRampEntries> DistanceOutsideColors{};

    T_2DColorTables();
};

// The distance scale of both views: entries 0 to 255 from red to yellow,
// 256 to 511 from yellow to green, 512 to 767 from green to blue.
using T_DistanceColors = std::array<QRgb, T_2DColorTables::kDistanceEntries>;
T_DistanceColors BuildColorTable();

// A Windows colour value (0x00BBGGRR) as a Qt colour.
QRgb FromColorRef(int colorRef);
