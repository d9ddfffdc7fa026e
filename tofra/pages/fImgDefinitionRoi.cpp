// The region buttons of the image-definition page: add, duplicate and delete
// the regions of interest, and which region controls are enabled.

#include "fImgDefinition.h"

#include "CommandCodes.h"
#include "ImgDefinitionRules.h"
#include "MainWindowModes.h"
#include "PagePattern.h"
#include "f2DView.h"
#include "fMain.h"

#include <QAction>
#include <QThread>
#include <QToolButton>

namespace {


// The slot holds a region (a selection may point at a slot that is empty).
bool HoldsRegion(const cROI& rois, int slot)
{
    return slot >= 0 && slot < rois.UsableSlots() && !rois.IsFree(slot);
}

bool HasRoom(const VizMain& main)
{
    return main.ROI.Count < main.Data.MaxROICount();
}

} // namespace

void VizImgDefinition::UpdateROIButtons()
{
    // The worker threads reach here through their hand-over; anything else
    // off the GUI thread is passed to it rather than touching controls.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { UpdateROIButtons(); }, Qt::QueuedConnection);
        return;
    }
    VizMain* main = cfMain;
    if (!main || !main->cf2DView)
        return;
    Viz2DView& view = *main->cf2DView;
    const bool editing = main->ViewState == ViewTaskImgDefinition && main->Data.bROIEditing != 0;
    const bool selected = editing && main->ROI.Count > 0 && HoldsRegion(main->ROI, view.SelectedROI);
    const bool room = editing && HasRoom(*main);

    ctrlBtnDelROI->setEnabled(selected);
    view.mDelROI->setEnabled(selected);
    main->ctrlBtnDelROI->setEnabled(selected);
    ctrlBtnAddROI->setEnabled(room);
    ctrlBtnDuplROI->setEnabled(room && selected);
    // The menu and the main window offer Duplicate whenever there is room;
    // without a selection it does nothing.
    view.mNewROI->setEnabled(room);
    view.mDuplROI->setEnabled(room);
    main->ctrlBtnAddROI->setEnabled(room);
    main->ctrlBtnDuplROI->setEnabled(room);
}

int VizImgDefinition::DuplicateSelectedROI()
{
    if (!cfMain)
        return -1;
    Viz2DView& view = *cfMain->cf2DView;
    cROI& rois = cfMain->ROI;
    if (!HoldsRegion(rois, view.SelectedROI))
        return -1;
    RoiRect region;
    rois.GetROI(view.SelectedROI, &region.Left, &region.Top, &region.Right, &region.Bottom);
    RoiRect copy;
    if (!DuplicateOf(region, &copy))
        return -1;
    view.SelectedROI = rois.AddROI(copy.Left, copy.Top, copy.Right, copy.Bottom);
    view.WriteRegionsToSensor();
    UpdateROIButtons();
    return 0;
}

int VizImgDefinition::DeleteSelectedROI()
{
    if (!cfMain)
        return 0;
    Viz2DView& view = *cfMain->cf2DView;
    if (HoldsRegion(cfMain->ROI, view.SelectedROI)) {
        cfMain->ROI.DeleteROI(view.SelectedROI);
        view.WriteRegionsToSensor();
    }
    view.SelectedROI = -1;
    UpdateROIButtons();
    return 0;
}

void VizImgDefinition::ctrlBtnAddROIClick()
{
    if (cfMain && HasRoom(*cfMain))
        cfMain->cf2DView->mNewROIClick();
}

void VizImgDefinition::ctrlBtnDuplROIClick()
{
    if (cfMain && HasRoom(*cfMain))
        DuplicateSelectedROI();
}

void VizImgDefinition::ctrlBtnDelROIClick()
{
    if (!cfMain)
        return;
    DeleteSelectedROI();
    // The sensor's list is read back (the task area stays as it is: the read
    // gives nothing back to unlock); when another command holds the slot the
    // region table matches the sensor already.
    HandOverCommand(MSG_GET_ROIS);
}
