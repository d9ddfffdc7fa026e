// The main window's product tool buttons run the product page's actions by
// clicking its buttons, so that a button the page has disabled does nothing.

#include "fMain.h"

#include "fAdminConfig.h"

#include <QPushButton>

void VizMain::ctrlBtnNewParamClick()
{
    cfAdminConfig->ctrlBtnNew->click();
}

void VizMain::ctrlBtnDelParamClick()
{
    cfAdminConfig->ctrlBtnDelete->click();
}

void VizMain::ctrlBtnLoadFromDeviceClick()
{
    cfAdminConfig->ctrlBtnUpload->click();
}

void VizMain::ctrlBtnStoreToDeviceClick()
{
    cfAdminConfig->ctrlBtnDownload->click();
}
