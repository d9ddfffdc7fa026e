#include "fImgDefinition.h"

#include "f2DView.h"
#include "fMain.h"

VizImgDefinition::VizImgDefinition(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfImgDefinition"));
}

void VizImgDefinition::UpdateROIButtons()
{
}

void VizImgDefinition::DeleteSelectedROI()
{
    Viz2DView* view = cfMain->cf2DView;
    if (view->SelectedROI != -1) {
        cfMain->ROI.DeleteROI(view->SelectedROI);
        view->WriteRegionsToSensor();
    }
    view->SelectedROI = -1;
    UpdateROIButtons();
}
