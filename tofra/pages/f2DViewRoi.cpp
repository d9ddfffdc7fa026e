// Editing the regions of interest with the mouse on the 2D picture: draw a
// new one, select, move and resize, the pop-up menu; every change goes to
// the sensor at once.

#include "f2DView.h"

#include "CommandCodes.h"
#include "MainWindowModes.h"
#include "PagePattern.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fImgDefinition.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QLabel>
#include <QMenu>

#include <algorithm>

namespace {

// Five screen pixels make one sensor pixel in every conversion in this file.
constexpr int kScale = 5;
constexpr int kROICursor = 4262;
constexpr int kTextDrawNewROI = 3805;
// Rubber bands narrower or lower than this many screen pixels (three sensor pixels) add no region
// on release.
constexpr int kMinRubberBand = 15;

int ToSensor(int screen) { return RoundToFive(screen) / kScale; }

} // namespace

void Viz2DView::SetROICursor()
{
    ctrl2DMonitor->setCursor(Main()->Graphics.Cursors.value(kROICursor, QCursor(Qt::CrossCursor)));
}

// Outside the region editor a right click only marks the pixel under the mouse (x gives
// ExaminedRow), other non-left presses do nothing, and a left press goes on to the hit test. In
// new-region mode a press just records the band's start corner. Otherwise HitTest picks a region
// and the edge or centre hit, and DragRect keeps its screen rectangle for the moves; a right press
// in the editor then opens the pop-up menu.
void Viz2DView::ctrl2DMonitorMouseDown(Qt::MouseButton button, int x, int y)
{
    VizMain* main = Main();
    // Reset at each press; moves and new regions set it, and the release writes to the sensor only
    // when it is set.
    ROIsChanged = 0;
    const bool editing = main->ViewState == ViewTaskImgDefinition;
    if (button == Qt::RightButton && !editing) {
        ExaminedRow = x / kScale;
        ExaminedColumn = y / kScale;
        PixelExamined = 1;
        return;
    }
    if (button != Qt::LeftButton && !editing)
        return;
    if (NewROIMode) {
        NewROIStart = QPoint(x, y);
        SelectedROI = -1;
        SetROICursor();
        return;
    }
    int slot = -1;
    const int code = main->ROI.HitTest(x / kScale, y / kScale, &slot, SelectedROI);
    if (code != cROI::HitNone) {
        SelectedROI = slot;
        DragMode = static_cast<std::uint8_t>(code);
        int left = 0, top = 0, right = 0, bottom = 0;
        main->ROI.GetROI(slot, &left, &top, &right, &bottom);
        // Slots 4 and 5 hold width and height, used only by a centre drag, which keeps the size
        // while moving.
        DragRect = {kScale * left, kScale * top, kScale * right, kScale * bottom, 0, 0};
        if (code == cROI::HitCentre) {
            DragRect[4] = kScale * (right - left);
            DragRect[5] = kScale * (bottom - top);
        }
    } else {
        SelectedROI = -1;
    }
    main->cfImgDefinition->UpdateROIButtons();
    if (button == Qt::RightButton)
        ctrlMnuROIHandling->popup(ctrl2DMonitor->mapToGlobal(QPoint(x, y)));
}

// Acts only in the editor with no right button pressed. The rubber band spans the start corner and
// the mouse, at least three pixels each way, then is clamped to x 5..240 and y 0..315.
void Viz2DView::ctrl2DMonitorMouseMove(Qt::MouseButtons buttons, int x, int y)
{
    VizMain* main = Main();
    if (main->ViewState != ViewTaskImgDefinition || (buttons & Qt::RightButton))
        return;
    const bool left = buttons & Qt::LeftButton;
    if (NewROIMode && left) {
        SetROICursor();
        auto& r = NewROIRect;
        if (x > NewROIStart.x()) {
            r[0] = NewROIStart.x();
            r[2] = std::max(x, r[0] + 3);
        } else {
            r[2] = NewROIStart.x();
            r[0] = std::min(x, r[2] - 3);
        }
        if (y > NewROIStart.y()) {
            r[1] = NewROIStart.y();
            r[3] = std::max(y, r[1] + 3);
        } else {
            r[3] = NewROIStart.y();
            r[1] = std::min(y, r[3] - 3);
        }
        r[0] = std::max(r[0], 5);
        r[1] = std::max(r[1], 0);
        r[2] = std::min(r[2], 240);
        r[3] = std::min(r[3], 315);
    }
    // An edge drag moves one edge of the selected region to the mouse at each move; a centre drag
    // shifts the whole region.
    if (left && DragMode != 0) {
        ROIsChanged = 1;
        cROI& rois = main->ROI;
        switch (DragMode) {
        case cROI::HitLeft:
            DragRect[0] = x;
            rois.MoveEdge(SelectedROI, 1, ToSensor(x));
            break;
        case cROI::HitRight:
            DragRect[2] = x;
            rois.MoveEdge(SelectedROI, 2, ToSensor(x));
            break;
        case cROI::HitTop:
            DragRect[1] = y;
            rois.MoveEdge(SelectedROI, 3, ToSensor(y));
            break;
        case cROI::HitBottom:
            DragRect[3] = y;
            rois.MoveEdge(SelectedROI, 4, ToSensor(y));
            break;
        case cROI::HitCentre: {
            const int width = DragRect[4];
            const int height = DragRect[5];
            // dx is how far the rectangle's centre lies from the mouse. Example: left 50, right
            // 100, width 50, mouse at 80: dx = 75 - 80 = -5, so the rectangle becomes 55..105,
            // centred at 80.
            const int dx = (DragRect[2] - width / 2) - x;
            const int dy = (DragRect[3] - height / 2) - y;
            DragRect[0] -= dx;
            DragRect[2] = DragRect[0] + width;
            DragRect[1] -= dy;
            DragRect[3] = DragRect[1] + height;
            ClampMovedRect();
            rois.SetROI(SelectedROI, ToSensor(DragRect[0]), ToSensor(DragRect[1]), ToSensor(DragRect[2]),
                        ToSensor(DragRect[3]));
            break;
        }
        default:
            break;
        }
    }
    // With no button pressed, the cursor shows what a press here would grab.
    if (!left && !NewROIMode) {
        int slot = -1;
        switch (main->ROI.HitTest(x / kScale, y / kScale, &slot, SelectedROI)) {
        case cROI::HitLeft:
        case cROI::HitRight: ctrl2DMonitor->setCursor(Qt::SizeHorCursor); break;
        case cROI::HitTop:
        case cROI::HitBottom: ctrl2DMonitor->setCursor(Qt::SizeVerCursor); break;
        case cROI::HitCentre: ctrl2DMonitor->setCursor(Qt::SizeAllCursor); break;
        default: ctrl2DMonitor->unsetCursor(); break;
        }
    }
}

// Shifts the rectangle, size unchanged, back into y 0..315 and x 5..240. Checks run top, bottom,
// left, right, so a rectangle larger than the area ends aligned to the bottom and right limits.
void Viz2DView::ClampMovedRect()
{
    auto& r = DragRect;
    auto shift = [&r](int dx, int dy) {
        r[0] += dx;
        r[2] += dx;
        r[1] += dy;
        r[3] += dy;
    };
    if (r[1] < 0)
        shift(0, -r[1]);
    if (r[3] > 315)
        shift(0, 315 - r[3]);
    if (r[0] < 5)
        shift(5 - r[0], 0);
    if (r[2] > 240)
        shift(240 - r[2], 0);
}

void Viz2DView::ctrl2DMonitorMouseUp(Qt::MouseButton button, int, int)
{
    VizMain* main = Main();
    if (button == Qt::RightButton)
        return;
    // A left press outside the editor may have hit a region too: its drag
    // ends here, so that no later move in the editor drags it unasked.
    DragMode = 0;
    if (main->ViewState != ViewTaskImgDefinition)
        return;
    if (NewROIMode) {
        NewROIMode = 0;
        ROIsChanged = 1;
        ctrl2DMonitor->unsetCursor();
        const auto& r = NewROIRect;
        // A band that is too small adds nothing, yet ROIsChanged is already set, so the regions
        // are still written to the sensor.
        if (r[2] - r[0] >= kMinRubberBand && r[3] - r[1] >= kMinRubberBand)
            SelectedROI = main->ROI.AddROI(ToSensor(r[0]), ToSensor(r[1]), ToSensor(r[2]), ToSensor(r[3]));
        NewROIRect = {};
    }
    if (ROIsChanged)
        WriteRegionsToSensor();
    main->cfImgDefinition->UpdateROIButtons();
    main->ResultOutput.ShowProcessValueLabels(true);
}

void Viz2DView::WriteRegionsToSensor()
{
    VizMain* main = Main();
    T_SensorROI records[cROI::kSlotCount] = {};
    main->ROI.StoreToSensor(records);
    ROIsChanged = 0;
    // A refusal is told, and the table is read back so that the picture
    // shows the regions the sensor kept.
    if (!DirectCallTaken(SetRegionsOfInterest(records, main->Data.MaxROICount())))
        HandOverCommand(MSG_GET_ROIS);
}

// rows is added to left and right, columns to top and bottom; if reading or setting the selected
// region fails, nothing is sent and false is returned.
bool Viz2DView::MoveSelectedROI(int rows, int columns)
{
    cROI& rois = Main()->ROI;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (rois.GetROI(SelectedROI, &left, &top, &right, &bottom) != 0
        || rois.SetROI(SelectedROI, left + rows, top + columns, right + rows, bottom + columns) != 0)
        return false;
    WriteRegionsToSensor();
    return true;
}

void Viz2DView::ctrl2DMonitorMouseEnter()
{
    if (Main()->ViewState == ViewTaskImgDefinition && NewROIMode)
        SetROICursor();
}

// Leaving the monitor also ends the pixel examination and clears the distance shown for the mouse.
void Viz2DView::ctrl2DMonitorMouseLeave()
{
    ctrl2DMonitor->unsetCursor();
    PixelExamined = 0;
    ctrlLblDistanceOnMouse->clear();
}

void Viz2DView::ctrlLabMessageMouseEnter()
{
    if (Main()->ViewState == ViewTaskImgDefinition)
        ctrlLabMessage->hide();
}

// Only the drawing mode, the band and the cursor are reset; regions already changed stay as they
// are.
void Viz2DView::EndNewROIMode()
{
    if (!NewROIMode)
        return;
    NewROIMode = 0;
    NewROIRect = {};
    ctrl2DMonitor->unsetCursor();
}

// Refused once MaxROICount regions exist; otherwise the next left press on the monitor starts the
// band.
void Viz2DView::mNewROIClick()
{
    VizMain* main = Main();
    if (main->ROI.Count >= main->Data.MaxROICount())
        return;
    NewROIMode = 1;
    SetROICursor();
    ShowMessage(main->LanguageRes ? main->LanguageRes->GetLanguageText(kTextDrawNewROI) : QString());
}

void Viz2DView::mDuplROIClick()
{
    VizMain* main = Main();
    if (main->ROI.Count >= main->Data.MaxROICount())
        return;
    main->cfImgDefinition->DuplicateSelectedROI();
}

void Viz2DView::mDelROIClick()
{
    VizMain* main = Main();
    main->cfImgDefinition->DeleteSelectedROI();
    // The region table is then read back from the sensor.
    HandOverCommand(MSG_GET_ROIS);
}
