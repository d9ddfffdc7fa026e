// The 2D view's drawing, norming, export and region editing, on a main
// window without its worker threads; pictures are put into the buffers as
// the picture thread puts them.

#include "../mainwindow/MainWindowFixture.h"
#include "../pages/DirectCallSensor.h"

#include "ElidingLabel.h"
#include "LiveTestKit.h"
#include "cRessource.h"
#include "f2DView.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Width of the sensor picture. The buffers hold 50 rows of 64 values, row after row, so pixel
// (row, column) sits at row * 64 + column; for example, (10, 5) is at 645.
constexpr int kColumns = 64;

// The fixture starts a main window and drives its 2D view directly. It fills the view's buffers
// and calls its drawing and norming methods.
class TwoDViewTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        view = main->cf2DView;
        // The region count is set before SetLimits is called, so that call sees eight as the most
        // regions.
        main->Data.Ranges[kRangeMaxROICount] = 8;
        main->ROI.SetLimits();
    }

    void FillDistance(float value) { view->DistanceBuffer.fill(value); }
    void FillIntensity(float value) { view->IntensityBuffer.fill(value); }
    // Row goes in as the image's x and column as its y. The picture lies with its 50 rows across
    // and its 64 columns down, as the right-click mapping of (52, 104) to row 10, column 20 also
    // shows.
    QRgb Bitmap(int row, int column) const { return view->PictureBitmap.pixel(row, column); }
    // The distance view in manual norming.
    void Manual(int normMin, int normMax)
    {
        // Mode 2 is the distance view. With automatic norming off, NormMin and NormMax in
        // millimetres set the colour range.
        main->UIControl.VisualizationMode = 2;
        main->bAutoNorming = false;
        main->NormMin = normMin;
        main->NormMax = normMax;
    }

    // Taken from the main window in SetUp.
    Viz2DView* view = nullptr;
};

using livetest::Drag;
using livetest::SendMouse;

} // namespace

// The distance table has 768 entries. It runs red to yellow over 0–255, yellow to green over
// 256–511 and green to blue up to 767. Entry 382 lies 126 steps into the middle part, so its red
// is 255 − 126 = 129. The outside tables have 256 entries, ending in white.
TEST_F(TwoDViewTest, ColourTablesRunFromRedOverYellowAndGreenToBlue)
{
    const struct { int index; QRgb colour; } cases[] = {
        {0, qRgb(255, 0, 0)}, {255, qRgb(255, 255, 0)}, {256, qRgb(255, 255, 0)},
        {511, qRgb(0, 255, 0)}, {767, qRgb(0, 0, 255)}, {382, qRgb(129, 255, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view->Colors.DistanceColors[c.index], c.colour) << c.index;
    EXPECT_EQ(view->Colors.IntensityOutsideColors[0], qRgb(128, 128, 255));
    EXPECT_EQ(view->Colors.IntensityOutsideColors[255], qRgb(255, 255, 255));
    EXPECT_EQ(view->Colors.DistanceOutsideColors[255], qRgb(255, 255, 255));
}

TEST_F(TwoDViewTest, EdgeRowsAndInvalidPixelsOutsideEveryRegion)
{
    // Rows 0 and 49 are not painted from the picture. In both views they keep the widget's button
    // colour.
    const QRgb buttonFace = view->palette().color(QPalette::Button).rgb();
    FillIntensity(100.0f);
    view->IntensityBuffer[10 * kColumns + 5] = -1.0f;
    // One other valid value gives the picture a spread. An all-equal picture is refused by
    // NormalizeIntensities, as a later test shows.
    view->IntensityBuffer[20 * kColumns + 5] = 50.0f;
    ASSERT_EQ(view->DrawIntensityImage2D(), 0);
    EXPECT_EQ(Bitmap(0, 3), buttonFace);
    EXPECT_EQ(Bitmap(49, 60), buttonFace);
    EXPECT_EQ(Bitmap(10, 5), qRgb(255, 255, 255)) << "invalid outside: ramp entry 255";

    Manual(500, 1500);
    FillDistance(1.0f);
    view->DistanceBuffer[10 * kColumns + 5] = -2.0f;
    ASSERT_EQ(view->DrawDistanceImage2D(), 0);
    // A too-far pixel outside every region takes a fixed grey. It does not use the outside ramp
    // that invalid intensities use.
    EXPECT_EQ(Bitmap(10, 5), qRgb(170, 170, 170));
    EXPECT_EQ(Bitmap(0, 0), buttonFace);
}

TEST_F(TwoDViewTest, ManualRangeColoursPixelsInsideARegion)
{
    // The arguments are left, top, right and bottom in sensor pixels: rows 5–20 and columns 5–30.
    // So (10, 10) lies inside the region and (30, 40) outside.
    ASSERT_GE(main->ROI.AddROI(5, 5, 20, 30), 0);
    Manual(500, 1500);
    FillDistance(1.0f);
    view->DistanceBuffer[6 * kColumns + 6] = -1.0f;
    view->DistanceBuffer[7 * kColumns + 6] = -2.0f;
    ASSERT_EQ(view->DrawDistanceImage2D(), 0);
    // 1.0 m is 1000 mm, halfway between 500 and 1500, and lands on entry 382 of the 768-entry
    // ramp.
    EXPECT_EQ(Bitmap(10, 10), view->Colors.DistanceColors[382]);
    EXPECT_EQ(Bitmap(6, 6), FromColorRef(main->Tuning.InvMinDistPix)) << "too weak";
    EXPECT_EQ(Bitmap(7, 6), FromColorRef(main->Tuning.InvMaxDistPix)) << "too far";
    // Outside a region the same distance takes the 256-entry outside table at a third of its
    // index: 382 / 3 = 127.
    EXPECT_EQ(Bitmap(30, 40), view->Colors.DistanceOutsideColors[382 / 3]) << "outside the region";
}

TEST_F(TwoDViewTest, AutomaticRangeIsNeverNarrowerThanTenCentimetres)
{
    // Each case is a flat picture, so its own range would be zero. Each gets a range 0.1 m wide:
    // 2.0 m becomes 1.95–2.05, 6.48 m becomes 6.4–6.5, and 0.005 m becomes 0–0.1, which does not
    // go below zero.
    const struct { float value; float min; float max; } cases[] = {
        {0.005f, 0.0f, 0.1f},
        {6.48f, 6.4f, 6.5f},
        {2.0f, 1.95f, 2.05f},
    };
    for (const auto& c : cases) {
        main->AutoNorming2D = true;
        FillDistance(c.value);
        ASSERT_EQ(view->DrawDistanceImage2D(), 0);
        EXPECT_NEAR(view->RangeMin, c.min, 1e-4) << c.value;
        EXPECT_NEAR(view->RangeMax, c.max, 1e-4) << c.value;
        EXPECT_NEAR(view->ShownRangeMax, c.max, 1e-4) << "a widened range is shown at once";
    }
}

TEST_F(TwoDViewTest, ShownRangeFollowsOnlyBeyondTheRecalibrationPercentage)
{
    // ShownRangeMax is the scale's value. It follows the picture's maximum only when that moves by
    // more than this percentage of the shown value, while RangeMax takes each picture's own
    // maximum.
    main->Tuning.RecalibPercentage = 20;
    FillDistance(1.0f);
    // The larger values go in rows 1 to 48 of column 0, inside the edge rows that the drawing
    // leaves unpainted.
    for (int row = 1; row < 49; ++row)
        view->DistanceBuffer[row * kColumns] = 2.0f;
    ASSERT_EQ(view->DrawDistanceImage2D(), 0);
    ASSERT_NEAR(view->ShownRangeMax, 2.0f, 1e-4);
    for (int row = 1; row < 49; ++row)
        view->DistanceBuffer[row * kColumns] = 2.2f; // 10 %: kept
    ASSERT_EQ(view->DrawDistanceImage2D(), 0);
    EXPECT_NEAR(view->RangeMax, 2.2f, 1e-4) << "the picture uses its own range";
    EXPECT_NEAR(view->ShownRangeMax, 2.0f, 1e-4);
    for (int row = 1; row < 49; ++row)
        view->DistanceBuffer[row * kColumns] = 3.0f; // 50 %: adopted
    ASSERT_EQ(view->DrawDistanceImage2D(), 0);
    EXPECT_NEAR(view->ShownRangeMax, 3.0f, 1e-4);
}

TEST_F(TwoDViewTest, PictureThatIsNoNumberIsNotDrawn)
{
    FillIntensity(10.0f);
    // A single larger value gives the picture a spread, so the first drawing succeeds and leaves a
    // picture to compare against.
    view->IntensityBuffer[100] = 200.0f;
    ASSERT_EQ(view->DrawIntensityImage2D(), 0);
    const QImage before = view->ScreenPicture.copy();
    view->IntensityBuffer[0] = std::numeric_limits<float>::quiet_NaN();
    // A NaN in the buffer makes the drawing return -19100 and leaves ScreenPicture as it was. The
    // distance drawing checks its own buffer the same way.
    EXPECT_EQ(view->DrawIntensityImage2D(), -19100);
    EXPECT_EQ(view->ScreenPicture, before);
    view->DistanceBuffer[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(view->DrawDistanceImage2D(), -19100);
}

TEST_F(TwoDViewTest, LogarithmicIntensityMapsZeroToTheBottom)
{
    FillIntensity(99.0f);
    // The values are 0, 9 and 99. Read as log10(value + 1), which fits all three, they become 0, 1
    // and 2, so 9 lands halfway at 127.5 of 0–255 and zero stays at the bottom.
    view->IntensityBuffer[5 * kColumns + 5] = 0.0f;
    view->IntensityBuffer[6 * kColumns + 5] = 9.0f;
    // The started window has logarithmic norming selected.
    ASSERT_TRUE(view->ctrlBtnLogNorming->isChecked());
    ASSERT_EQ(view->NormalizeIntensities(0, 255), 0);
    EXPECT_FLOAT_EQ(view->DisplayBuffer[5 * kColumns + 5], 0.0f);
    EXPECT_NEAR(view->DisplayBuffer[6 * kColumns + 5], 127.5f, 0.01f) << "log10(10) halfway to log10(100)";
    view->ctrlBtnLinNorming->click();
    ASSERT_EQ(view->NormalizeIntensities(0, 255), 0);
    // Linear norming maps 0–99 straight onto 0–255, so 9 becomes 255 · 9 / 99 ≈ 23.2.
    EXPECT_NEAR(view->DisplayBuffer[6 * kColumns + 5], 255.0f * 9 / 99, 0.01f);
    FillIntensity(7.0f);
    // With every value at 7 there is no range to spread, and the call returns -1.
    EXPECT_EQ(view->NormalizeIntensities(0, 255), -1) << "all equal";
}

// The same picture normed again is not normed anew; a distance drawing
// between them must not leave its distances in the intensity picture.
TEST_F(TwoDViewTest, AnIntensityPictureAfterADistanceDrawingShowsItsIntensities)
{
    FillIntensity(99.0f);
    view->IntensityBuffer[6 * kColumns + 5] = 9.0f;
    ASSERT_EQ(view->NormalizeIntensities(0, 255), 0);
    const auto intensities = view->DisplayBuffer;
    // Norming the same picture a second time gives the same display values.
    ASSERT_EQ(view->NormalizeIntensities(0, 255), 0);
    EXPECT_EQ(view->DisplayBuffer, intensities);

    Manual(1000, 3000);
    FillDistance(2.0f);
    ASSERT_EQ(view->DrawDistanceImage2D(), 0);
    // The distance drawing must have overwritten DisplayBuffer; otherwise the last check would
    // pass without any new norming.
    ASSERT_NE(view->DisplayBuffer, intensities);
    ASSERT_EQ(view->NormalizeIntensities(0, 255), 0);
    EXPECT_EQ(view->DisplayBuffer, intensities);
}

TEST_F(TwoDViewTest, PixelInfoIsInMillimetresAndExposure)
{
    // Unit 1 shows the distance in millimetres: 1.2346 m is 1234.6 mm, shown rounded as 1235.
    main->Data.Unit = 1;
    main->Data.ExposureTime1 = 1200;
    view->ExaminedRow = 10;
    view->ExaminedColumn = 20;
    view->DistanceBuffer[10 * kColumns + 20] = 1.2346f;
    view->IntensityBuffer[10 * kColumns + 20] = 12.5f;
    // The argument is the visualization mode. Mode 2 shows the distance; mode 1 shows the
    // intensity with two decimals, followed by ExposureTime1 in microseconds.
    view->ShowPixelInfo(2);
    EXPECT_EQ(view->ctrlLblDistanceOnMouse->text(), QStringLiteral("Pixel [10/20] : 1235 mm"));
    view->ShowPixelInfo(1);
    EXPECT_EQ(view->ctrlLblDistanceOnMouse->text(), QStringLiteral("Pixel [10/20] : 12.50 - 1200 us"));
}

TEST_F(TwoDViewTest, RightClickOutsideTheEditorExaminesAPixel)
{
    // View state 1 is not the image definition (6), so a right click examines a pixel.
    main->ViewState = 1;
    // Each sensor pixel is a 5 × 5 block on the monitor, so (52, 104) is row 52 / 5 = 10 and
    // column 104 / 5 = 20.
    SendMouse(view->ctrl2DMonitor, QEvent::MouseButtonPress, QPoint(52, 104), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(view->PixelExamined);
    EXPECT_EQ(view->ExaminedRow, 10);
    EXPECT_EQ(view->ExaminedColumn, 20);
    FillIntensity(5.0f);
    view->IntensityBuffer[1] = 9.0f;
    ASSERT_EQ(view->DrawIntensityImage2D(), 0);
    // When the picture is drawn, the examined pixel takes the ExamPix colour in place of its
    // picture colour.
    EXPECT_EQ(Bitmap(10, 20), FromColorRef(main->Tuning.ExamPix));
    QEvent leave(QEvent::Leave);
    // Leaving the monitor ends the examination and empties the pixel label.
    QCoreApplication::sendEvent(view->ctrl2DMonitor, &leave);
    EXPECT_FALSE(view->PixelExamined);
    EXPECT_TRUE(view->ctrlLblDistanceOnMouse->text().isEmpty());
}

// The live view draws a "nothing new" picture again as it arrives: what
// changed in between must show on the monitor all the same.
TEST_F(TwoDViewTest, APictureDrawnAgainShowsWhatChangedMeanwhile)
{
    // Sensor pixel (10, 12) lies inside the region the cases add (rows 5–20, columns 5–30). Its 5
    // × 5 screen block is checked at its centre, (52, 62).
    constexpr int row = 10;
    constexpr int column = 12;
    // Inside the region, the 1.0 m pixel takes distance ramp entry 382, qRgb(129, 255, 0), in
    // place of the outside table's colour.
    const auto addRegion = [](VizMain& main, Viz2DView&) { ASSERT_GE(main.ROI.AddROI(5, 5, 20, 30), 0); };
    const auto nothing = [](VizMain&, Viz2DView&) {};
    // Each case draws once after prepare and again after apply, with no new picture in between.
    // The second drawing must show what apply changed.
    const struct {
        const char* change;
        void (*prepare)(VizMain& main, Viz2DView& view);
        void (*apply)(VizMain& main, Viz2DView& view);
        QRgb expected;
    } cases[] = {
        {"a region added", nothing, addRegion, qRgb(129, 255, 0)},
        {"a pixel examined", [](VizMain& main, Viz2DView&) { main.Tuning.ExamPix = 0x00060504; },
         [](VizMain&, Viz2DView& view) {
             view.PixelExamined = true;
             view.ExaminedRow = row;
             view.ExaminedColumn = column;
         },
         qRgb(4, 5, 6)},
        {"the colour of too weak pixels",
         [](VizMain& main, Viz2DView& view) {
             ASSERT_GE(main.ROI.AddROI(5, 5, 20, 30), 0);
             // -1 marks the pixel as too weak, so inside the region it takes InvMinDistPix. Apply
             // then changes that colour; 0x00030201 reads as qRgb(1, 2, 3), with red in the lowest
             // byte.
             view.DistanceBuffer[row * kColumns + column] = -1.0f;
         },
         [](VizMain& main, Viz2DView&) { main.Tuning.InvMinDistPix = 0x00030201; }, qRgb(1, 2, 3)},
    };
    Manual(500, 1500);
    for (const auto& c : cases) {
        // Each case starts with no region, no examined pixel and a flat 1.0 m picture, so one
        // case's change does not carry into the next.
        main->ROI.Clear();
        view->PixelExamined = false;
        FillDistance(1.0f);
        c.prepare(*main, *view);
        ASSERT_EQ(view->DrawDistanceImage2D(), 0) << c.change;
        c.apply(*main, *view);
        ASSERT_EQ(view->DrawDistanceImage2D(), 0) << c.change;
        EXPECT_EQ(view->ScreenPicture.pixel(row * 5 + 2, column * 5 + 2), c.expected) << c.change;
    }
}

TEST_F(TwoDViewTest, ExportWritesFiftyLinesOfSixtyFourValuesWithADecimalComma)
{
    // Checking the distance button makes the export write distance values.
    main->ctrlBtnVisDistance->setChecked(true);
    FillDistance(1.5f);
    view->DistanceBuffer[63] = -1.0f;
    const QString path = testsupport::FreshFolder(QStringLiteral("export")) + QStringLiteral("/values.txt");
    // The queued path answers the save dialog that the export opens.
    dialogs.QueueFile(path);
    main->SaveDataRequest = true;
    // With SaveDataRequest set, the drawing writes the values and then clears the request.
    ASSERT_EQ(view->DrawDistanceImage2D(), 0);
    EXPECT_FALSE(main->SaveDataRequest);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Each of the 50 lines ends in a newline, so splitting gives a 51st, empty piece. Each value
    // is followed by ';', so 64 values give 64 semicolons.
    ASSERT_EQ(lines.size(), 51);
    EXPECT_TRUE(lines[50].isEmpty());
    EXPECT_EQ(lines[0].count(';'), 64);
    EXPECT_TRUE(lines[0].startsWith("1,50000000;1,50000000;"));
    // Index 63 is row 0's last column, so -1 ends the first line, written with eight decimals and
    // a decimal comma.
    EXPECT_TRUE(lines[0].endsWith(";-1,00000000;"));
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    EXPECT_TRUE(dialogs.FileRequests()[0].save);

    main->SaveDataRequest = true;
    // With no file queued for the dialog, ExportImageValues returns -1.
    EXPECT_EQ(view->ExportImageValues(), -1) << "no file chosen";
}

TEST_F(TwoDViewTest, AdjustKeepsTheObjectInFrontOfThePlane)
{
    // Object and plane are typed in millimetres. 2000 against a plane of 1500 is pulled to 1499,
    // and 1000 against 900 pushes the plane to 1001. 2000 against 900 becomes 899. An unreadable
    // object keeps NormMin 1000 while a 99999 plane is cut to 7500, and -5 / 3 become 0 / 10.
    const struct { int normMin, normMax; const char* object; const char* plane; int wantObject, wantPlane; } cases[] = {
        {1000, 1500, "2000", "1500", 1499, 1500},
        {1000, 1500, "1000", "900", 1000, 1001},
        {1000, 1500, "2000", "900", 899, 900},
        {1000, 1500, "abc", "99999", 1000, 7500},
        {1000, 1500, "-5", "3", 0, 10},
    };
    for (const auto& c : cases) {
        main->NormMin = c.normMin;
        main->NormMax = c.normMax;
        view->ctrlEditObject->setText(QLatin1String(c.object));
        view->ctrlEditPlane->setText(QLatin1String(c.plane));
        // Adjust writes object and plane into NormMin and NormMax and puts the object back in its
        // edit. It also sets RangeMax to the plane in metres and turns automatic 3D norming off.
        view->ctrlBtnRecalibrate->click();
        EXPECT_EQ(main->NormMin, c.wantObject) << c.object << " / " << c.plane;
        EXPECT_EQ(main->NormMax, c.wantPlane) << c.object << " / " << c.plane;
        EXPECT_EQ(view->ctrlEditObject->text(), QString::number(c.wantObject));
        EXPECT_NEAR(view->RangeMax, c.wantPlane * 0.001f, 1e-6);
        EXPECT_FALSE(main->AutoNorming3D);
    }
}

TEST_F(TwoDViewTest, RubberBandDrawsARegionOrIsDiscardedWhenTooSmall)
{
    // Every edit is written to a sensor that takes it.
    DirectCallSensor sensor;
    ASSERT_TRUE(sensor.Connected());
    // The image definition with the sensor in region editing: the menu offers New ROI.
    main->ViewState = 6;
    main->Data.bROIEditing = 1;
    // New ROI makes the next drag draw a region; the too-small drag ends that mode as well.
    view->mNewROI->trigger();
    // 14 × 40 screen pixels is 2.8 × 8 sensor pixels, and it is discarded: no region is made and
    // none is selected.
    Drag(view->ctrl2DMonitor, QPoint(50, 50), QPoint(64, 90)); // 14 x 40
    EXPECT_EQ(main->ROI.Count, 0);
    EXPECT_EQ(view->SelectedROI, -1);
    EXPECT_FALSE(view->NewROIMode);

    view->mNewROI->trigger();
    // Drawn from (100, 100) to (50, 40), the corners are sorted and divided by 5, giving left 10,
    // top 8, right 20 and bottom 20.
    Drag(view->ctrl2DMonitor, QPoint(100, 100), QPoint(50, 40)); // drawn up and to the left
    ASSERT_EQ(main->ROI.Count, 1);
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(main->ROI.GetROI(view->SelectedROI, &left, &top, &right, &bottom), 0);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 8);
    EXPECT_EQ(right, 20);
    EXPECT_EQ(bottom, 20);

    // A drag on its right edge resizes it.
    Drag(view->ctrl2DMonitor, QPoint(5 * right + 1, 5 * 14), QPoint(150, 5 * 14));
    ASSERT_EQ(main->ROI.GetROI(view->SelectedROI, &left, &top, &right, &bottom), 0);
    EXPECT_EQ(right, 30);
}

TEST_F(TwoDViewTest, RegionFramesAreDrawnOnTheEnlargedPicture)
{
    main->ViewState = 6;
    // The region covers rows 10–20 and columns 10–30. When selected its frame is red; otherwise it
    // is blue.
    const int slot = main->ROI.AddROI(10, 10, 20, 30);
    ASSERT_GE(slot, 0);
    view->SelectedROI = slot;
    main->UIControl.VisualizationMode = 1;
    FillIntensity(3.0f);
    view->IntensityBuffer[1] = 9.0f;
    ASSERT_EQ(view->DrawIntensityImage2D(), 0);
    // The left edge is at x = 5 · 10 = 50. The region's centre, row 15 and column 20, sits on
    // screen at (77, 102).
    EXPECT_EQ(view->ScreenPicture.pixel(50, 80), qRgb(255, 0, 0)) << "selected frame, left edge";
    EXPECT_EQ(view->ScreenPicture.pixel(77, 100), qRgb(255, 0, 0)) << "centre square";
    // The frame ends on the last screen pixel of sensor row 20 and column 30,
    // the centre square (77, 102) on centre + 1.
    const struct { int x, y; bool frame; const char* where; } edges[] = {
        {104, 80, true, "right edge"}, {105, 80, false, "beyond the right edge"},
        {70, 154, true, "bottom edge"}, {70, 155, false, "beyond the bottom edge"},
        {78, 102, true, "square's right side"}, {79, 102, false, "beyond the square"},
        {77, 103, true, "square's bottom side"}, {77, 104, false, "below the square"},
    };
    // The right edge ends at 5 · 20 + 4 = 104 and the bottom at 5 · 30 + 4 = 154.
    for (const auto& e : edges)
        EXPECT_EQ(view->ScreenPicture.pixel(e.x, e.y) == qRgb(255, 0, 0), e.frame) << e.where;
    view->SelectedROI = -1;
    ASSERT_EQ(view->DrawIntensityImage2D(), 0);
    EXPECT_EQ(view->ScreenPicture.pixel(50, 80), qRgb(0, 0, 255)) << "other frame";
    // ClearImage leaves white where the frame was.
    view->ClearImage();
    EXPECT_EQ(view->ScreenPicture.pixel(50, 80), qRgb(255, 255, 255));
}

TEST_F(TwoDViewTest, TheMonitorShowsEachDrawingAndTheClearedPicture)
{
    main->ViewState = 6;
    ASSERT_GE(main->ROI.AddROI(10, 10, 20, 30), 0);
    main->UIControl.VisualizationMode = 1;
    FillIntensity(3.0f);
    view->IntensityBuffer[1] = 9.0f;
    ASSERT_EQ(view->DrawIntensityImage2D(), 0);
    // The monitor's rendered contents are converted to 32-bit RGB so they compare pixel for pixel
    // with ScreenPicture.
    auto shown = [this] { return view->ctrl2DMonitor->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(shown(), view->ScreenPicture);
    // The same picture again, then with the region selected: the frame's new
    // colour reaches the screen although the picture did not change.
    ASSERT_EQ(view->DrawIntensityImage2D(), 0);
    // Selecting region 0 changes only the frame colour; the picture itself stays the same.
    view->SelectedROI = 0;
    ASSERT_EQ(view->DrawIntensityImage2D(), 0);
    EXPECT_EQ(shown().pixel(50, 80), qRgb(255, 0, 0));
    view->ClearImage();
    EXPECT_EQ(shown().pixel(50, 80), qRgb(255, 255, 255));
}

TEST_F(TwoDViewTest, TheRubberBandEndsOnTheLastPixelOfItsRectangle)
{
    main->ViewState = 6;
    main->UIControl.VisualizationMode = 1;
    // The rubber band is set by hand, without a drag. With {20, 30, 60, 90} its lines reach x 59
    // and y 89, so 60 and 90 lie just past it.
    view->NewROIMode = 1;
    view->NewROIRect = {20, 30, 60, 90};
    FillIntensity(3.0f);
    view->IntensityBuffer[1] = 9.0f;
    ASSERT_EQ(view->DrawIntensityImage2D(), 0);
    const QRgb band = qRgb(255, 0, 0);
    EXPECT_EQ(view->ScreenPicture.pixel(20, 50), band);
    EXPECT_EQ(view->ScreenPicture.pixel(59, 50), band);
    EXPECT_NE(view->ScreenPicture.pixel(60, 50), band);
    EXPECT_EQ(view->ScreenPicture.pixel(40, 89), band);
    EXPECT_NE(view->ScreenPicture.pixel(40, 90), band);
}

TEST_F(TwoDViewTest, ADragStartedOutsideTheEditorEndsWithItsButton)
{
    // The region covers rows 10–20 and columns 10–30. Its centre, row 15 and column 20, is pressed
    // at (77, 102).
    const int slot = main->ROI.AddROI(10, 10, 20, 30);
    ASSERT_GE(slot, 0);
    main->ViewState = 1;
    const QPoint centre(5 * 15 + 2, 5 * 20 + 2);
    SendMouse(view->ctrl2DMonitor, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    // Outside the editor, the press and release leave DragMode at 0.
    SendMouse(view->ctrl2DMonitor, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view->DragMode, 0);
    // In the editor later, a move with the button held drags nothing.
    main->ViewState = 6;
    // The move carries the left button in its state but had no press in the editor, so the region
    // stays at left 10 and top 10.
    SendMouse(view->ctrl2DMonitor, QEvent::MouseMove, QPoint(200, 250), Qt::NoButton, Qt::LeftButton);
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(main->ROI.GetROI(slot, &left, &top, &right, &bottom), 0);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 10);
}

TEST_F(TwoDViewTest, TheLegendFollowsTheVisualizationMode)
{
    const T_TuningValues& tuning = main->Tuning;
    // Both legend shapes get this colour before each mode. A mode that sets no colour, here mode
    // 3, leaves it in place.
    const QRgb kept = qRgb(1, 2, 3);
    const struct {
        int mode;
        const char* caption; // empty or "<1613> :"
        int minText, maxText;
        QRgb minColour, maxColour;
    } cases[] = {
        {0, "", 1618, 1619, qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {1, ":", 1616, 1617, FromColorRef(tuning.InvMinIntensPix), FromColorRef(tuning.InvMaxIntensPix)},
        {2, ":", 1614, 1615, FromColorRef(tuning.InvMinDistPix), FromColorRef(tuning.InvMaxDistPix)},
        {3, ":", 1614, 1615, kept, kept},
    };
    const cRessource& texts = *main->LanguageRes;
    for (const auto& c : cases) {
        for (QFrame* shape : {view->ctrlShpInvalid_Min, view->ctrlShpInvalid_Max}) {
            QPalette palette = shape->palette();
            palette.setColor(QPalette::Window, QColor(kept));
            shape->setPalette(palette);
        }
        main->UIControl.SetVisualizationMode(c.mode);
        // Modes 1 to 3 show text 1613 followed by " :" as the caption; mode 0 shows an empty
        // caption.
        const QString caption = *c.caption ? texts.GetLanguageText(1613) + QStringLiteral(" :") : QString();
        EXPECT_EQ(view->ctrlLabInvalidPixels->text(), caption) << c.mode;
        EXPECT_EQ(view->ctrlLabInvalid_Min->text(), texts.GetLanguageText(c.minText)) << c.mode;
        EXPECT_EQ(view->ctrlLabInvalid_Max->text(), texts.GetLanguageText(c.maxText)) << c.mode;
        EXPECT_EQ(view->ctrlShpInvalid_Min->palette().color(QPalette::Window).rgb(), c.minColour) << c.mode;
        EXPECT_EQ(view->ctrlShpInvalid_Max->palette().color(QPalette::Window).rgb(), c.maxColour) << c.mode;
    }
    // Texts 1616 and 1617, the intensity legend's pair, read as these words in the language the
    // window started with.
    EXPECT_EQ(texts.GetLanguageText(1616), QStringLiteral("Underexposed"));
    EXPECT_EQ(texts.GetLanguageText(1617), QStringLiteral("Overexposed"));

    // The legend stays under the picture in both languages; the English
    // texts show whole.
    for (const int language : {9, 7}) {
        // LoadLanguageLibrary returns the language it loaded, which must be the one asked for.
        ASSERT_EQ(main->LoadLanguageLibrary(language, false), language);
        for (const int mode : {0, 1, 2}) {
            main->UIControl.SetVisualizationMode(mode);
            // The last legend label may not reach past the image panel's width.
            EXPECT_LE(view->ctrlLabInvalid_Max->geometry().right(), view->ctrlPanImage->width()) << language << " " << mode;
            if (language == 9) {
                for (const ElidingLabel* label : {view->ctrlLabInvalidPixels, view->ctrlLabInvalid_Min, view->ctrlLabInvalid_Max})
                    EXPECT_FALSE(label->IsElided()) << mode << " " << label->text().toStdString();
            }
        }
    }
}

TEST_F(TwoDViewTest, AutomaticNormingLeavesNothingToTypeOrAdjust)
{
    const QWidget* controls[] = {view->ctrlBtnRecalibrate, view->ctrlEditPlane, view->ctrlEditObject,
                                 view->ctrlLbl1_mm, view->ctrlLbl2_mm};
    // The order automatic, manual, automatic checks both disabling and re-enabling after a change.
    for (const bool automatic : {true, false, true}) {
        main->SetNormingButtons(automatic);
        main->UIControl.SetVisualizationMode(2);
        for (const QWidget* control : controls)
            EXPECT_EQ(control->isEnabled(), !automatic) << control->objectName().toStdString() << " " << automatic;
    }
}

TEST_F(TwoDViewTest, TheScaleLabelsReadInTheTextColourAndCannotBeEdited)
{
    Manual(500, 1500);
    FillDistance(1.0f);
    ASSERT_EQ(view->DrawDistanceImage2D(), 0);
    QTableWidget* grid = view->ctrlGrdCalibGrid;
    // Drawing the picture fills the scale grid with millimetre labels.
    ASSERT_TRUE(grid->item(0, 0)->text().endsWith(QStringLiteral(" mm")));
    EXPECT_FALSE(grid->isEnabled()) << "nothing in the scale can be chosen or typed";
    const QImage shot = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor text = grid->palette().color(QPalette::Active, QPalette::Text);
    for (const int row : {0, 3, 15}) {
        // Each cell's rectangle is cut to the grabbed image so the scan stays inside it.
        const QRect cell = grid->visualItemRect(grid->item(row, 0)).intersected(shot.rect());
        // The darkest grey in the cell stands for the glyph strokes. Being within 40 grey levels
        // of the text colour counts as not greyed out.
        int darkest = 255;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
        // The strokes of the glyphs reach the text colour, not a greyed one.
        EXPECT_LE(darkest, qGray(text.rgb()) + 40) << "row " << row << ": " << grid->item(row, 0)->text().toStdString();
    }
}
