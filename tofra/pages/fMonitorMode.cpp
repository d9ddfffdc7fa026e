#include "fMonitorMode.h"

#include "PageTabs.h"

#include <QTabWidget>

VizMonitorMode::VizMonitorMode(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfMonitorMode"));
    ctrlPageCtrl = AddPageTabs(this, {"ctrlTabParameters", "ctrlTabExtInfo"});
}

void VizMonitorMode::ShowParametersTab()
{
    ShowTab(ctrlPageCtrl, "ctrlTabParameters");
}
