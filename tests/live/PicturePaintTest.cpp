// The picture's colours without a window: the bitmap from the display
// values, and its fivefold enlargement onto the screen picture.

#include "f2DPicturePaint.h"

#include <gtest/gtest.h>

#include <array>

TEST(PicturePaint, EachBitmapPixelBecomesAFiveByFiveBlock)
{
    // The bitmap is kSensorRows wide and kSensorColumns high, as the program's bitmap is; x * 5
    // and y * 4 stay within a byte, so neighbouring pixels differ.
    QImage bitmap(kSensorRows, kSensorColumns, QImage::Format_RGB32);
    for (int y = 0; y < kSensorColumns; ++y)
        for (int x = 0; x < kSensorRows; ++x)
            bitmap.setPixel(x, y, qRgb(x * 5, y * 4, (x + y) % 256));
    QImage screen(250, 320, QImage::Format_RGB32);
    // Black first, so a block that StretchFivefold leaves unwritten fails the check, unless its
    // source pixel is black too.
    screen.fill(Qt::black);
    StretchFivefold(bitmap, screen);
    // Each screen pixel must equal the bitmap pixel at a fifth of its position: screen 12, 7 comes
    // from bitmap 2, 1.
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            ASSERT_EQ(screen.pixel(x, y), bitmap.pixel(x / 5, y / 5)) << "screen pixel " << x << ", " << y;
}

TEST(PicturePaint, EdgeRowsExaminedPixelAndRegionsChooseTheColour)
{
    // Default-constructed tables, the ones the program's colours come from.
    const T_2DColorTables tables;
    T_PixelColours colours;
    // Three distinct greys, so each pixel shows which rule chose its colour.
    colours.ButtonFace = qRgb(1, 1, 1);
    colours.Examined = qRgb(2, 2, 2);
    colours.InvMaxIntensity = qRgb(3, 3, 3);
    std::array<float, kPicturePixels> display;
    display.fill(100.0f);
    std::array<std::uint8_t, kPicturePixels> inside{};
    // Row 10, column 20 is bitmap pixel 10, 20, as x is the row.
    const int index = 10 * kSensorColumns + 20;
    inside[index] = 1;
    // -1 inside a region takes the colour for an invalid maximum intensity.
    display[index] = -1.0f;
    QImage bitmap(kSensorRows, kSensorColumns, QImage::Format_RGB32);
    // Intensity mode, with the examined pixel at row 30, column 7.
    PaintBitmap(display.data(), inside.data(), false, tables, colours, 30 * kSensorColumns + 7, bitmap);
    // The first and the last row are painted in the button face colour, whatever the values.
    EXPECT_EQ(bitmap.pixel(0, 5), colours.ButtonFace);
    EXPECT_EQ(bitmap.pixel(kSensorRows - 1, 5), colours.ButtonFace);
    EXPECT_EQ(bitmap.pixel(10, 20), colours.InvMaxIntensity) << "-1 inside a region";
    EXPECT_EQ(bitmap.pixel(30, 7), colours.Examined);
    // In intensity mode a value of 100 outside every region takes entry 100 of the outside table.
    EXPECT_EQ(bitmap.pixel(11, 20), tables.IntensityOutsideColors[100]) << "outside every region";
}

// A painter that skips unchanged pictures must still paint every change of
// what the bitmap is made of, and a bitmap that was written elsewhere.
TEST(PicturePaint, APainterPaintsEachChangeSinceItsLastPainting)
{
    // Everything the painter's result depends on, so each case can change one of them.
    struct Inputs {
        std::array<float, kPicturePixels> display;
        std::array<std::uint8_t, kPicturePixels> inside;
        bool distance;
        T_2DColorTables tables;
        T_PixelColours colours;
        int examined;
    };
    // Row 20, column 30, away from the edge rows and from the default examined pixel.
    constexpr int pixel = 20 * kSensorColumns + 30;
    const struct {
        const char* change;
        void (*apply)(Inputs&, QImage& bitmap);
    } cases[] = {
        {"a picture value", [](Inputs& in, QImage&) { in.display[pixel] = 500.0f; }},
        {"a pixel joins a region", [](Inputs& in, QImage&) { in.inside[pixel] = 1; }},
        {"intensity instead of distance", [](Inputs& in, QImage&) { in.distance = false; }},
        {"a colour table entry", [](Inputs& in, QImage&) { in.tables.DistanceOutsideColors[100 / 3] = qRgb(9, 9, 9); }},
        {"the colour of the examined pixel", [](Inputs& in, QImage&) { in.colours.Examined = qRgb(7, 7, 7); }},
        {"the examined pixel", [](Inputs& in, QImage&) { in.examined = pixel; }},
        {"the bitmap written elsewhere", [](Inputs&, QImage& bitmap) { bitmap.fill(Qt::black); }},
    };
    for (const auto& c : cases) {
        // Value-initialised, so no pixel is inside a region and the tables are default ones.
        Inputs in{};
        in.display.fill(100.0f);
        in.distance = true;
        in.colours.ButtonFace = qRgb(1, 1, 1);
        in.colours.Examined = qRgb(2, 2, 2);
        // The examined pixel starts elsewhere, so the case that moves it to pixel is a change.
        in.examined = 5 * kSensorColumns + 5;
        QImage bitmap(kSensorRows, kSensorColumns, QImage::Format_RGB32);
        // A new painter per case, so no case depends on what an earlier case painted.
        BitmapPainter painter;
        const auto paint = [&] {
            return painter.Paint(in.display.data(), in.inside.data(), in.distance, in.tables, in.colours, in.examined,
                                 bitmap);
        };
        // Paint returns true when it painted; the first call always has to.
        ASSERT_TRUE(paint()) << c.change;
        c.apply(in, bitmap);
        // After any single change Paint must paint again, including when only the bitmap was
        // written elsewhere.
        EXPECT_TRUE(paint()) << c.change;
        QImage expected(kSensorRows, kSensorColumns, QImage::Format_RGB32);
        PaintBitmap(in.display.data(), in.inside.data(), in.distance, in.tables, in.colours, in.examined, expected);
        // The result must equal a fresh PaintBitmap of the changed inputs, not merely report a
        // repaint.
        EXPECT_TRUE(SamePixels(bitmap, expected)) << c.change;
    }
}
