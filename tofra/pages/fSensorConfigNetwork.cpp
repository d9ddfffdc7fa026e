// The network tab of the sensor page: DHCP, the address edits, the ports,
// their check and assignment, and the question when the tab is left with
// unsent edits.

#include "fSensorConfig.h"

#include "CommandCodes.h"
#include "PagePattern.h"
#include "cMisc.h"
#include "fMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Page text ids for the two boxes of AssignNetworkParams and the leave question of
// ctrlPageCtrlChange.
constexpr int kTextSensorRestarts = 3639;
constexpr int kTextStoreAsBookmark = 3404;
constexpr int kTextSendNetworkEdits = 3637;

} // namespace

T_NetworkEdits VizSensorConfig::NetworkEdits() const
{
    // The texts are taken as typed and unchecked. After a fill with DHCP on, the twelve octet
    // texts are empty.
    T_NetworkEdits edits;
    edits.dhcp = ctrlBtnDHCP->isChecked();
    for (std::size_t i = 0; i < 4; ++i) {
        edits.ip[i] = ctrlLblIP[i]->text();
        edits.subnet[i] = ctrlLblSub[i]->text();
        edits.gateway[i] = ctrlLblGate[i]->text();
    }
    edits.xmlRpcPort = ctrlEdit_XMLRPCPort->text();
    edits.videoPort = ctrlEdit_VideoPort->text();
    return edits;
}

void VizSensorConfig::ColourOctetEdits(bool enabled)
{
    // The colour comes from the application palette, not the edit's own, so calling again with the
    // other flag restores the other colour.
    const QPalette standard = QApplication::palette();
    const QColor colour = standard.color(enabled ? QPalette::Base : QPalette::Button);
    for (QLineEdit* edit : OctetEdits()) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, colour);
        edit->setPalette(palette);
    }
}

void VizSensorConfig::FillNetworkEdits()
{
    const FillGuard guard(bFilling);
    const cData& data = cfMain->Data;
    // Marks are cleared before filling, so a refused octet loses its mark once the sensor's values
    // are shown.
    for (QLineEdit* edit : OctetEdits())
        MarkFieldNormal(edit);
    const bool dhcp = data.Network.DHCP != 0;
    ctrlBtnDHCP->setChecked(dhcp);
    // With DHCP on, the twelve edits are emptied and disabled. Otherwise each dotted address from
    // cData is split into four texts, one per edit of its row.
    if (dhcp) {
        for (QLineEdit* edit : OctetEdits()) {
            edit->clear();
            edit->setEnabled(false);
        }
    } else {
        for (QLineEdit* edit : OctetEdits())
            edit->setEnabled(true);
        T_OctetTexts octets;
        const std::pair<QString, std::array<QLineEdit*, 4>*> rows[] = {
            {data.GetIPAddress(), &ctrlLblIP}, {data.GetSubnetMask(), &ctrlLblSub}, {data.GetGateway(), &ctrlLblGate}};
        for (const auto& [address, edits] : rows) {
            SplitDottedAddress(address, octets);
            for (std::size_t i = 0; i < 4; ++i)
                (*edits)[i]->setText(octets[i]);
        }
    }
    // The background follows the enabled state: the window colour only when DHCP is off.
    ColourOctetEdits(!dhcp);
    ShowPorts();
}

void VizSensorConfig::ShowPorts()
{
    const cData& data = cfMain->Data;
    // The sensor's ports replace what was refused, and so its marks.
    for (QLineEdit* port : {ctrlEdit_XMLRPCPort, ctrlEdit_VideoPort})
        MarkFieldNormal(port);
    ctrlEdit_XMLRPCPort->setText(QString::number(data.Network.XMLRPCPort));
    ctrlEdit_VideoPort->setText(QString::number(data.Network.VideoPort));
    ctrlEditMACAdress->setText(data.GetMACAddress());
}

void VizSensorConfig::ShowNetworkTab()
{
    // The tab always shows cData. Only a fill that does not answer the DHCP button's read records
    // cData's block as the sensor's and clears the dirty flag.
    FillNetworkEdits();
    cData& data = cfMain->Data;
    if (m_addressReadPending) {
        // The sensor's address for the DHCP button just switched off: the
        // switch is still an edit that has not been sent.
        m_addressReadPending = false;
        data.SetNetworkDirty(1);
        return;
    }
    // DropNetworkEdits loads this copy back into cData.
    data.GetNetworkBlock(&m_sensorNetwork);
    data.SetNetworkDirty(0);
}

void VizSensorConfig::NetworkParamsWritten()
{
    // After a write the sensor holds what cData held, so that block becomes the one to drop back
    // to.
    cfMain->Data.GetNetworkBlock(&m_sensorNetwork);
}

void VizSensorConfig::NetworkParamsRefused()
{
    // What was refused is no edit to keep: the next write of the block (after
    // the name's Assign) sends what the sensor holds.
    DropNetworkEdits();
    ShowNetworkTab();
}

void VizSensorConfig::DropNetworkEdits()
{
    // The block is loaded before the flag is cleared. The tab is not refilled here;
    // NetworkParamsRefused refills it afterwards.
    cfMain->Data.LoadNetworkBlock(m_sensorNetwork);
    cfMain->Data.SetNetworkDirty(0);
    m_addressReadPending = false;
}

void VizSensorConfig::OctetEditChange(int index)
{
    // Fills set no dirty flag. Three characters move focus to the next edit while the tab is
    // shown, except from the last gateway octet. For example, "192" typed in edit 3 focuses edit
    // 4, the first subnet octet.
    if (bFilling)
        return;
    const std::array<QLineEdit*, 12> octets = OctetEdits();
    QLineEdit* edit = octets[static_cast<std::size_t>(index)];
    MarkFieldNormal(edit);
    const bool last = index + 1 == static_cast<int>(octets.size());
    if (edit->text().size() == 3 && ctrlTabNetwork->isVisible() && !last)
        octets[static_cast<std::size_t>(index + 1)]->setFocus();
    cfMain->Data.SetNetworkDirty(1);
}

void VizSensorConfig::ctrlEdit_XMLRPCPortChange()
{
    if (bFilling)
        return;
    MarkFieldNormal(ctrlEdit_XMLRPCPort);
    // Both port marks are cleared on a change to either port.
    MarkFieldNormal(ctrlEdit_VideoPort);
    cfMain->Data.SetNetworkDirty(1);
}

void VizSensorConfig::ctrlEdit_VideoPortChange()
{
    // The video port shares the XML-RPC handler, including its bFilling check.
    ctrlEdit_XMLRPCPortChange();
}

QLineEdit* VizSensorConfig::FieldEdit(const NetworkFieldFault& fault) const
{
    // The octet index matters only for the three address rows; the port cases ignore it.
    const auto octet = static_cast<std::size_t>(fault.octet);
    switch (fault.field) {
    case NetworkField::IP: return ctrlLblIP[octet];
    case NetworkField::Subnet: return ctrlLblSub[octet];
    case NetworkField::Gateway: return ctrlLblGate[octet];
    case NetworkField::XMLRPCPort: return ctrlEdit_XMLRPCPort;
    case NetworkField::VideoPort: return ctrlEdit_VideoPort;
    }
    return nullptr;
}

bool VizSensorConfig::CheckNetworkFields()
{
    const std::vector<NetworkFieldFault> faults = CheckNetworkEdits(NetworkEdits(), cfMain->LogFile.get());
    if (faults.empty())
        return true;
    // Every fault is marked, but only the code of the last fault in the list is shown.
    for (const NetworkFieldFault& fault : faults)
        MarkBadField(FieldEdit(fault));
    ShowWarning(faults.back().code);
    return false;
}

void VizSensorConfig::StoreNetworkFields()
{
    StoreNetworkEdits(NetworkEdits(), cfMain->Data);
}

void VizSensorConfig::LockNetworkPage()
{
    // UnlockNetworkPage undoes both steps and also re-enables navigation, the visualization
    // buttons and the task buttons.
    LockTaskArea();
    ctrlPageCtrl->setEnabled(false);
}

void VizSensorConfig::UnlockNetworkPage()
{
    VizMain& main = *cfMain;
    main.UIControl.EnableNavigation(main.bProgramTask);
    main.UIControl.RestoreVisualizationButtons();
    main.TaskButtons.EnableAll();
    ctrlPageCtrl->setEnabled(true);
}

void VizSensorConfig::ctrlBtnDHCPClick()
{
    // cData is written at once and the tab is refilled from it, so the edit is dirty even before
    // any send. Switching on ends there. Switching off, unless a command runs, locks the page and
    // reads the sensor's address, and ShowNetworkTab keeps that fill as an unsent edit.
    cData& data = cfMain->Data;
    const bool dhcp = ctrlBtnDHCP->isChecked();
    data.SetDHCP(dhcp ? 1 : 0);
    FillNetworkEdits();
    data.SetNetworkDirty(1);
    if (dhcp || CommandBusy())
        return;
    // Switched off: the edits show the address the sensor has now.
    LockNetworkPage();
    m_addressReadPending = true;
    cfMain->ThreadCall(MSG_GET_NETWORK_IP);
}

void VizSensorConfig::ctrlBtnAssignNetworksClick()
{
    AssignNetworkParams();
}

void VizSensorConfig::AssignNetworkParams()
{
    // The order is: check, lock, restart information, an optional bookmark of the typed address,
    // then store and send.
    if (!CheckNetworkFields() || CommandBusy())
        return;
    LockNetworkPage();
    ShowInformation(kTextSensorRestarts);
    // Only with DHCP off is there a typed address to bookmark. The gateway is not part of the
    // bookmark.
    if (!ctrlBtnDHCP->isChecked() && AskYesNo(kTextStoreAsBookmark, true)) {
        const T_NetworkEdits edits = NetworkEdits();
        T_Bookmark bookmark;
        bookmark.Name = ctrlEditSensorName->text().trimmed();
        bookmark.Location = ctrlEditSensorLoc->text().trimmed();
        bookmark.XMLRPCPort = edits.xmlRpcPort;
        bookmark.VideoPort = edits.videoPort;
        bookmark.MACAddress = ctrlEditMACAdress->text();
        bookmark.IPAddress = JoinOctets(edits.ip);
        bookmark.SubnetMask = JoinOctets(edits.subnet);
        bookmark.DHCP = QStringLiteral("OFF");
        SaveSensorBookmark(bookmark);
    }
    // Busy is tested again because the boxes ran in between. Here no result will arrive, so the
    // page is unlocked at once.
    if (CommandBusy()) {
        UnlockNetworkPage();
        return;
    }
    StoreNetworkFields();
    // The dispatcher unlocks the page and clears the dirty flag with the result.
    cfMain->ThreadCall(MSG_SETNETWORKPARAM);
}

void VizSensorConfig::ctrlPageCtrlChange(int index)
{
    // Entering the network tab reads it from the sensor. Leaving for any other tab asks about
    // dirty edits, even a change from the common tab to the global settings.
    if (ctrlPageCtrl->widget(index) == ctrlTabNetwork) {
        HandOverCommand(MSG_GETNETWORKPARAM);
        return;
    }
    if (!cfMain->Data.bNetworkDirty)
        return;
    if (!AskYesNo(kTextSendNetworkEdits, false)) {
        // No drops the edits, and the new tab stays in front.
        DropNetworkEdits();
        return;
    }
    {
        // Back on the tab without reading it again: that would drop the edits.
        const QSignalBlocker quiet(ctrlPageCtrl);
        ctrlPageCtrl->setCurrentWidget(ctrlTabNetwork);
    }
    // Refused edits stay on the tab and stay dirty, so they are not lost.
    AssignNetworkParams();
}
