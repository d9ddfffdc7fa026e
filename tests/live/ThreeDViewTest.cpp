// The 3D view in the main window, without its worker threads and without
// drawing (its panel draws only on an X display): the norming of a picture,
// the scale, the edits, the two layouts, the options fold, the mouse and the
// main window's 3D tool buttons. Pictures are put into the buffer as the
// picture thread puts them.

#include "../mainwindow/MainWindowFixture.h"

#include "LiveTestKit.h"
#include "OpenGLPanel.h"
#include "cRessource.h"
#include "f2DView.h"
#include "f3DView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <limits>

namespace {

// Each test starts the main window through the fixture and takes its 3D view. Most then switch to
// perspective with Perspective, which sets automatic or manual norming. The tests fill the
// distance buffer by hand and call the view's drawing, editing or layout methods, or click its
// buttons. They then read back the fields, edits, grid rows and geometries those calls leave
// behind. Rows are 64 pixels wide, so pixel (row, column) sits at row * 64 + column.
constexpr int kColumns = 64;

class ThreeDViewTest : public MainWindowFixture {
protected:
    // The view pointer is taken only after Start builds the main window, and it must be taken
    // again after any restart.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        view = main->cf3DView;
    }

    // Sets every pixel, the edge rows included, which the range search leaves out anyway.
    void Fill(float value) { view->DistanceBuffer.fill(value); }
    // Reads the label text of one row of the scale grid's first column.
    QString GridRow(int row) const { return view->ctrlGrdCalibGrid->item(row, 0)->text(); }
    // Marks a result as valid, chooses the norming for both views and enables the perspective
    // button by hand, so that the click switches the mode.
    void Perspective(bool automatic)
    {
        main->Data.bResultValid = 1;
        main->SetNormingButtons(automatic);
        main->ctrlBtnVisPerspective->setEnabled(true);
        main->ctrlBtnVisPerspective->click();
    }

    Viz3DView* view = nullptr;
};

using livetest::SendMouse;

} // namespace

// Only column 10 of rows 1 to 48 is at 1.05 m, so the span is 5 cm and gets widened to 0.975 to
// 1.075 m. Pixel (5, 0) at 1.0 m then norms to (1.0 - 0.975) / 0.1 * 765 = 191.25. The plane edit
// shows the far end in millimetres and the object edit the near end.
TEST_F(ThreeDViewTest, ANarrowPictureIsNormedToATenCentimetreWindowAndShownAtOnce)
{
    Perspective(true);
    ASSERT_TRUE(main->AutoNorming3D);
    Fill(1.0f);
    for (int row = 1; row < 49; ++row)
        view->DistanceBuffer[row * kColumns + 10] = 1.05f;
    view->DistanceBuffer[20 * kColumns + 30] = -1.0f;
    const auto drawn = view->PicturesDrawn();
    ASSERT_EQ(view->Draw3DImage(), 0);
    EXPECT_EQ(view->PicturesDrawn(), drawn + 1);
    EXPECT_NEAR(view->RangeMin, 0.975f, 1e-4);
    EXPECT_NEAR(view->RangeMax, 1.075f, 1e-4);
    EXPECT_NEAR(view->ShownRangeMax, 1.075f, 1e-4) << "a widened range is adopted at once";
    EXPECT_FLOAT_EQ(view->DisplayBuffer[20 * kColumns + 30], kInvalidDisplayValue);
    EXPECT_NEAR(view->DisplayBuffer[5 * kColumns], 191.25f, 0.01f);
    EXPECT_EQ(view->ctrlEditPlane->text(), QStringLiteral("1075"));
    EXPECT_EQ(view->ctrlEditObject->text(), QStringLiteral("975"));
    EXPECT_FALSE(view->ctrlEditPlane->isEnabled()) << "automatic norming";
    // The six labels fall on every third of the sixteen grid rows, 20 mm apart here. The rows in
    // between keep only the dash.
    EXPECT_EQ(GridRow(0), QStringLiteral("- 975 mm"));
    EXPECT_EQ(GridRow(3), QStringLiteral("- 995 mm"));
    EXPECT_EQ(GridRow(15), QStringLiteral("- 1075 mm"));
    EXPECT_EQ(GridRow(1), QStringLiteral("- "));
    EXPECT_EQ(view->ScaleLabels[5], QStringLiteral("1075"));
}

// A first pixel that is not a number fails with -19100. A manual range of zero span returns 0
// without drawing. The drawn counter must stay unchanged after both calls.
TEST_F(ThreeDViewTest, PicturesThatGiveNoRangeDrawNothing)
{
    Perspective(false);
    Fill(1.5f);
    view->DistanceBuffer[0] = std::numeric_limits<float>::quiet_NaN();
    const auto drawn = view->PicturesDrawn();
    EXPECT_EQ(view->Draw3DImage(), -19100) << "first value not a number";
    main->NormMin = main->NormMax = 1200;
    view->DistanceBuffer[0] = 1.5f;
    EXPECT_EQ(view->Draw3DImage(), 0) << "a span of 0";
    EXPECT_EQ(view->PicturesDrawn(), drawn);
}

// The standard layout compares against RecalibPercentage (20) and the enlarged one against
// ZoomRecalibPercentage (5). A 10 % step is therefore followed only when enlarged.
TEST_F(ThreeDViewTest, TheEnlargedLayoutComparesWithTheZoomPercentage)
{
    main->Tuning.RecalibPercentage = 20;
    main->Tuning.ZoomRecalibPercentage = 5;
    Perspective(true);
    for (bool enlarged : {false, true}) {
        view->SetFullView(enlarged);
        // Forcing makes the first picture set the shown range to 1 to 2 m, so the second picture
        // is measured against that.
        view->ForceAutoRange = 1;
        Fill(1.0f);
        for (int row = 1; row < 49; ++row)
            view->DistanceBuffer[row * kColumns] = 2.0f;
        ASSERT_EQ(view->Draw3DImage(), 0);
        ASSERT_NEAR(view->ShownRangeMax, 2.0f, 1e-4);
        for (int row = 1; row < 49; ++row)
            view->DistanceBuffer[row * kColumns] = 2.2f; // 10 %
        ASSERT_EQ(view->Draw3DImage(), 0);
        EXPECT_NEAR(view->ShownRangeMax, enlarged ? 2.2f : 2.0f, 1e-4) << "enlarged " << enlarged;
        EXPECT_EQ(GridRow(15), enlarged ? QStringLiteral("- 2200 mm") : QStringLiteral("- 2000 mm"));
    }
}

// Unit 1 is inch. 1000 to 1050 mm gives the same one-decimal labels as the scene label test.
TEST_F(ThreeDViewTest, ScaleInInchWithOneDecimalForANarrowSpan)
{
    main->Data.Unit = 1;
    Perspective(false);
    main->NormMin = 1000;
    main->NormMax = 1050;
    view->UpdateScaleLabels();
    EXPECT_EQ(GridRow(0), QStringLiteral("- 39.4 inch"));
    EXPECT_EQ(GridRow(15), QStringLiteral("- 41.3 inch"));
}

// An object value past the plane is pulled to one below it: 2000 against 1500 gives 1499. A plane
// that is not a number keeps the previous 1500. A valid pair is taken as it stands, and both
// views' edits show the result.
TEST_F(ThreeDViewTest, AdjustSetsTheManualRangeOfBothViews)
{
    Perspective(false);
    ASSERT_TRUE(view->ctrlEditPlane->isEnabled()) << "manual norming";
    ASSERT_TRUE(view->ctrlBtnManualNorming->isChecked());
    main->NormMin = 1000;
    main->NormMax = 1500;
    const struct { const char* object; const char* plane; int wantObject, wantPlane; } cases[] = {
        {"2000", "1500", 1499, 1500},
        {"1000", "abc", 1000, 1500},
        {"800", "2500", 800, 2500},
    };
    for (const auto& c : cases) {
        // Set before each click so the check below proves that Adjust switches to manual norming.
        main->AutoNorming3D = true;
        view->ctrlEditObject->setText(QLatin1String(c.object));
        view->ctrlEditPlane->setText(QLatin1String(c.plane));
        view->ctrlBtnRecalibrate->click();
        EXPECT_EQ(main->NormMin, c.wantObject) << c.object << " / " << c.plane;
        EXPECT_EQ(main->NormMax, c.wantPlane) << c.object << " / " << c.plane;
        for (const T_NormingEdits& edits : {view->NormingEdits(), main->cf2DView->NormingEdits()}) {
            EXPECT_EQ(edits.object->text(), QString::number(c.wantObject));
            EXPECT_EQ(edits.plane->text(), QString::number(c.wantPlane));
        }
        // The edits hold millimetres, while the shown range is in metres.
        EXPECT_NEAR(view->ShownRangeMax, c.wantPlane * 0.001f, 1e-6);
        EXPECT_FALSE(main->AutoNorming3D);
    }
    // The 2D view's Adjust shows its range here as well.
    main->cf2DView->ctrlEditPlane->setText(QStringLiteral("3000"));
    main->cf2DView->ctrlBtnRecalibrate->click();
    EXPECT_EQ(view->ctrlEditPlane->text(), QStringLiteral("3000"));
}

// Each norming button sets the flags and checks the buttons of both views. Manual enables Adjust,
// and automatic disables the edits and forces a fresh range.
TEST_F(ThreeDViewTest, NormingButtonsChooseForBothViews)
{
    Perspective(true);
    view->ctrlBtnManualNorming->click();
    EXPECT_FALSE(main->bAutoNorming);
    EXPECT_FALSE(main->AutoNorming3D);
    EXPECT_TRUE(main->cf2DView->ctrlBtnManualNorming->isChecked());
    EXPECT_TRUE(view->ctrlBtnRecalibrate->isEnabled());
    EXPECT_EQ(main->UIControl.VisualizationMode, 3);
    view->ctrlBtnAutoNorming->click();
    EXPECT_TRUE(main->AutoNorming3D);
    EXPECT_TRUE(view->ForceAutoRange) << "the next picture sets the range anew";
    EXPECT_FALSE(view->ctrlEditObject->isEnabled());
    EXPECT_TRUE(main->cf2DView->ctrlBtnAutoNorming->isChecked());
}

TEST_F(ThreeDViewTest, BothLayoutsPlaceTheFrameAndItsPanels)
{
    Perspective(true);
    const struct {
        bool enlarged;
        QRect frame, options, refBar, image;
        QSize gl;
        int legendTop, gridLeft, borderWidth;
        bool sideControls;
    } layouts[] = {
        {true, {158, 38, 849, 614}, {654, 8, 192, 238}, {654, 254, 192, 353}, {8, 8, 638, 599}, {636, 570}, 580, 40, 645, false},
        {false, {312, 42, 695, 370}, {493, 8, 192, 353}, {8, 8, 91, 353}, {107, 8, 380, 353}, {378, 325}, 334, 30, 385, true},
    };
    // The two layouts are measured in turn on the same view, so each switch must fully replace the
    // other's geometry.
    for (const auto& l : layouts) {
        view->SetFullView(l.enlarged);
        EXPECT_EQ(view->geometry(), l.frame) << l.enlarged;
        EXPECT_EQ(view->ctrlPanMain->height(), l.enlarged ? 613 : 369);
        EXPECT_EQ(view->ctrlPanOptions->geometry(), l.options) << l.enlarged;
        EXPECT_EQ(view->ctrlPanRefBar->geometry(), l.refBar) << l.enlarged;
        EXPECT_EQ(view->ctrlPanImage->geometry(), l.image) << l.enlarged;
        EXPECT_EQ(view->gl->geometry(), QRect(QPoint(1, 1), l.gl)) << l.enlarged;
        EXPECT_EQ(view->ctrlShpInvalidPixels->y(), l.legendTop);
        EXPECT_EQ(view->ctrlGrdCalibGrid->x(), l.gridLeft);
        EXPECT_EQ(view->ctrl3DBorder->width(), l.borderWidth);
        EXPECT_EQ(view->ctrl3DBorder->geometry().bottom(), view->gl->height() - 1) << "the strip closes the panel";
        EXPECT_EQ(view->EnlargedView, l.enlarged);
        EXPECT_EQ(view->ctrlBtnOptions->isVisibleTo(view), l.sideControls);
        EXPECT_EQ(main->ctrlPanVisualization->isVisibleTo(main.get()), l.sideControls);
    }
}

// Folding the options narrows the frame from 695 to 498, and the caption ends in " >>" when folded
// and " <<" when open. The standard button changes nothing when that layout is already shown.
// Going from enlarged back to standard shows the options again, except with ViewState 8.
TEST_F(ThreeDViewTest, ToolButtonsSwitchLayoutsAndTheOptionsFold)
{
    Perspective(true);
    main->UIControl.SetToolBar3DEnabled(true);
    ASSERT_EQ(view->width(), 695) << "perspective shows the options";
    ASSERT_TRUE(main->ctrlBtnStdView->isChecked());
    view->ctrlBtnOptions->click();
    EXPECT_EQ(view->width(), 498);
    EXPECT_EQ(view->ctrlPanMain->width(), 497);
    EXPECT_FALSE(view->ctrlPanOptions->isVisibleTo(view));
    EXPECT_TRUE(view->ctrlBtnOptions->text().endsWith(QStringLiteral(" >>")));
    main->ctrlBtnStdView->click();
    EXPECT_EQ(view->width(), 498) << "already standard: nothing";

    main->ctrlBtnFullView->click();
    EXPECT_TRUE(main->ctrlBtnFullView->isChecked());
    EXPECT_FALSE(main->ctrlBtnStdView->isChecked());
    EXPECT_EQ(view->geometry(), QRect(158, 38, 849, 614));
    EXPECT_TRUE(view->ctrlPanOptions->isVisibleTo(view)) << "the enlarged view shows the options";
    EXPECT_TRUE(view->ctrlBtnOptions->text().endsWith(QStringLiteral(" <<")));
    main->ctrlBtnStdView->click();
    EXPECT_EQ(view->geometry(), QRect(312, 42, 695, 370));
    EXPECT_FALSE(view->EnlargedView);

    // In the I/O configuration the options fold away with the standard layout.
    main->ctrlBtnFullView->click();
    main->ViewState = 8;
    main->ctrlBtnStdView->click();
    EXPECT_EQ(view->width(), 498);
}

// The drag from (100, 100) to (120, 106) turns 10 degrees about y and 3 about x, and hides the
// scene labels while turning.
TEST_F(ThreeDViewTest, DraggingTurnsTheSceneAndDefaultViewResetsIt)
{
    Perspective(true);
    ASSERT_TRUE(view->SceneLabelsShown);
    QWidget* panel = view->gl;
    SendMouse(panel, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    SendMouse(panel, QEvent::MouseMove, QPoint(110, 100), Qt::NoButton, Qt::LeftButton);
    SendMouse(panel, QEvent::MouseMove, QPoint(120, 106), Qt::NoButton, Qt::LeftButton);
    SendMouse(panel, QEvent::MouseButtonRelease, QPoint(120, 106), Qt::LeftButton, Qt::NoButton);
    EXPECT_FLOAT_EQ(view->Camera.AngleY, 10.0f) << "20 pixels to the right";
    EXPECT_FLOAT_EQ(view->Camera.AngleX, 3.0f);
    EXPECT_FALSE(view->SceneLabelsShown);
    SendMouse(panel, QEvent::MouseMove, QPoint(300, 300), Qt::NoButton, Qt::NoButton);
    EXPECT_FLOAT_EQ(view->Camera.AngleY, 10.0f) << "released: no rotation";

    // Ends the running message first, so the check below shows that Defaults starts it again.
    view->ctrlTmrMessageTimer();
    view->ctrlBtnDefaults->click();
    EXPECT_EQ(view->Camera.AngleY, 0.0f);
    EXPECT_EQ(view->Camera.AngleX, 0.0f);
    EXPECT_TRUE(view->SceneLabelsShown);
    EXPECT_TRUE(view->MessageShown);
    EXPECT_TRUE(view->ctrlTmrMessage->isActive());
    EXPECT_EQ(view->ctrlTmrMessage->interval(), 5000);
}

// Entering the panel shows the message and sets cursor 4261. Leaving hides the message and unsets
// the cursor.
TEST_F(ThreeDViewTest, TheMessageShowsWhileTheMouseIsOverThePanel)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(view->gl, &enter);
    EXPECT_TRUE(view->MessageShown);
    EXPECT_EQ(view->gl->cursor().shape(), main->Graphics.Cursors.value(4261).shape()) << "the rotation cursor";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view->gl, &leave);
    EXPECT_FALSE(view->MessageShown);
    EXPECT_FALSE(view->gl->testAttribute(Qt::WA_SetCursor));
    // A 20 ms interval lets the wait see the timer end the message and stop itself.
    view->ctrlTmrMessage->setInterval(20);
    view->ShowViewMessage();
    EXPECT_TRUE(testsupport::WaitFor([&] { return !view->MessageShown; })) << "the message timer ends it";
    EXPECT_FALSE(view->ctrlTmrMessage->isActive());
}

// The checked lines button is read as render mode 2. The legend swatch takes its colour from
// InvPerspPix, here 0x00FF00.
TEST_F(ThreeDViewTest, PerspectiveModeTakesTheRenderModeAndTheLegendColour)
{
    main->Tuning.InvPerspPix = 0x00FF00;
    main->ctrlBtnLines->setChecked(true);
    Perspective(true);
    EXPECT_EQ(main->RenderMode3D, 2);
    EXPECT_TRUE(main->ctrlBtnGrid->isChecked());
    EXPECT_EQ(view->ctrlShpInvalidPixels->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_TRUE(view->MessageShown);
}

// Text 1612 is split at a space into two message lines, the first at most 58 characters long.
// Joined again with one space, they give the full text.
TEST_F(ThreeDViewTest, LanguageTextsAndTheTwoMessageLines)
{
    main->ApplyLanguageTexts();
    const cRessource& t = *main->LanguageRes;
    EXPECT_EQ(view->OptionsCaption, t.GetLanguageText(1605));
    EXPECT_EQ(view->ctrlBtnOptions->text(), t.GetLanguageText(1605) + QStringLiteral(" <<"));
    EXPECT_EQ(view->ctrlLabPlane->text(), t.GetLanguageText(1509));
    EXPECT_EQ(view->ctrlBtnDefaults->text(), t.GetLanguageText(1606));
    ASSERT_FALSE(view->MessageLine2.isEmpty());
    EXPECT_LE(view->MessageLine1.size(), 58);
    EXPECT_EQ(view->MessageLine1 + QLatin1Char(' ') + view->MessageLine2, t.GetLanguageText(1612));
}

// The default system shows no border strip. The main window is destroyed and rebuilt for system
// version 6, and the view pointer is taken again from the new window.
TEST_F(ThreeDViewTest, TheBorderStripBelongsToSystemVersionSix)
{
    EXPECT_FALSE(view->BorderShown);
    EXPECT_FALSE(view->ctrl3DBorder->isVisibleTo(view->gl));
    main.reset();
    system.os = {6, 0, false};
    Start();
    view = main->cf3DView;
    EXPECT_TRUE(view->BorderShown);
    EXPECT_TRUE(view->ctrl3DBorder->isVisibleTo(view->gl));
}
