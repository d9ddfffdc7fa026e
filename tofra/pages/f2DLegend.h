#pragma once
// The legend of the invalid pixels under the 2D picture: which captions it
// shows in each visualization mode (0 segmentation, 1 intensity, 2 distance,
// 3 perspective) and which colours its two shapes take.

constexpr int kTextInvalidPixels = 1613;
constexpr int kTextInvalidDistance = 1614;
constexpr int kTextOutOfRange = 1615;
constexpr int kTextUnderexposed = 1616;
constexpr int kTextOverexposed = 1617;
constexpr int kTextBackground = 1618;
constexpr int kTextObject = 1619;

enum class LegendColours { Kept, WhiteAndBlack, Intensity, Distance };

struct T_2DLegend {
    bool showCaption; // the invalid-pixels caption before the two entries
    int minTextId;
    int maxTextId;
    LegendColours colours;
};

constexpr T_2DLegend LegendOf(int mode)
{
    switch (mode) {
    case 0: return {false, kTextBackground, kTextObject, LegendColours::WhiteAndBlack};
    case 1: return {true, kTextUnderexposed, kTextOverexposed, LegendColours::Intensity};
    case 2: return {true, kTextInvalidDistance, kTextOutOfRange, LegendColours::Distance};
    default: return {true, kTextInvalidDistance, kTextOutOfRange, LegendColours::Kept};
    }
}
