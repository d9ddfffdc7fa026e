#include "fSensorConfig.h"

#include "PageTabs.h"

#include <QTabWidget>

VizSensorConfig::VizSensorConfig(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfSensorConfig"));
    ctrlPageCtrl = AddPageTabs(this, {"ctrlTabCommon", "ctrlTabGlobalSettings", "ctrlTabNetwork"});
}

void VizSensorConfig::OpenCommonTab()
{
    ShowTab(ctrlPageCtrl, "ctrlTabCommon");
}
