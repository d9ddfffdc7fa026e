// The common tab (name and location) and the global switches of the sensor page.

#include "fSensorConfig.h"

#include "CommandCodes.h"
#include "DialogService.h"
#include "PagePattern.h"
#include "PageTabs.h"
#include "ResultCodes.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Page text shown as information just before external product switching is handed over as off;
// only ctrlBtnExtParamOffClick uses it.
constexpr int kTextExtParamSwitchingOff = 3609;

} // namespace

void VizSensorConfig::OpenCommonTab()
{
    // Opened by the program, not by the user: no leave question, no read.
    const QSignalBlocker quiet(ctrlPageCtrl);
    // With currentChanged blocked, ctrlPageCtrlChange does not run, so unsent network edits stay
    // in cData and bNetworkDirty stays as it was.
    ShowTab(ctrlPageCtrl, "ctrlTabCommon");
}

void VizSensorConfig::ShowCommonTab()
{
    // The guard holds bFilling for this fill. setText emits no textEdited, so the name and
    // location handlers do not run either.
    const FillGuard guard(bFilling);
    const cData& data = cfMain->Data;
    // The sensor's texts replace what was refused, and so its marks.
    MarkFieldNormal(ctrlEditSensorName);
    MarkFieldNormal(ctrlEditSensorLoc);
    ctrlEditSensorName->setText(data.GetName());
    ctrlEditSensorLoc->setText(data.GetLocation());
    // The software version is shown as a plain number in an edit that BuildCommonTab disabled.
    ctrlEditSWStatus->setText(QString::number(data.Identity.SoftwareVersion));
}

void VizSensorConfig::EnableCommonTab()
{
    SetCommonTabEnabled(true);
}

void VizSensorConfig::DisableCommonTab()
{
    SetCommonTabEnabled(false);
}

// All seven controls switch together; the tab itself and the page control keep their state.
void VizSensorConfig::SetCommonTabEnabled(bool on)
{
    // The version edit stays disabled: it is never edited.
    for (QWidget* control : std::initializer_list<QWidget*>{ctrlLabSensorName, ctrlLabSensorLoc, ctrlLabSWStatus,
                                                            ctrlEditSensorName, ctrlEditSensorLoc, ctrlBtnAssign,
                                                            ctrlBtnAddToBookmark})
        control->setEnabled(on);
}

void VizSensorConfig::ctrlEditSensorNameChange()
{
    // Any typing clears a bad mark left by CheckNameAndLocation or SaveSensorBookmark, so a mark
    // lasts only until the next edit.
    MarkFieldNormal(ctrlEditSensorName);
}

void VizSensorConfig::ctrlEditSensorLocChange()
{
    MarkFieldNormal(ctrlEditSensorLoc);
}

// Checks the name, then the location, and goes on after a failure so both can be marked. A
// character beyond the code page marks the edit with no ShowError here. Otherwise CheckProductName
// decides, and any code other than 0 or kResultNameEmpty is marked and shown. For example, a bad
// name and a bad location give two errors, the name's first.
bool VizSensorConfig::CheckNameAndLocation()
{
    bool passed = true;
    for (QLineEdit* edit : {ctrlEditSensorName, ctrlEditSensorLoc}) {
        if (RefuseCharBeyondCodePage(edit->text())) {
            MarkBadField(edit);
            passed = false;
            continue;
        }
        const int code = CheckProductName(edit->text());
        // A sensor may be nameless and without a location.
        if (code == 0 || code == kResultNameEmpty)
            continue;
        MarkBadField(edit);
        cfMain->Error.ShowError(code);
        passed = false;
    }
    return passed;
}

void VizSensorConfig::StoreNameAndLocation()
{
    // Only trimmed texts reach cData: a name typed as "  A " is stored as "A".
    cfMain->Data.SetIdentityToAssign(ctrlEditSensorName->text().trimmed(), ctrlEditSensorLoc->text().trimmed());
}

void VizSensorConfig::ctrlBtnAssignClick()
{
    // Nothing is stored when a check fails or a command runs, so cData's identity to assign keeps
    // its last value.
    if (!CheckNameAndLocation() || CommandBusy())
        return;
    StoreNameAndLocation();
    // Written by the command thread from the identity to assign; the
    // network parameters follow when it succeeded.
    HandOverCommand(MSG_SETCOMMONINFO);
}

void VizSensorConfig::ctrlBtnAddToBookmarkClick()
{
    // The bookmark is saved only when the network tab's fields pass, whether DHCP is on or off.
    if (!CheckNetworkFields())
        return;
    const cData& data = cfMain->Data;
    T_Bookmark bookmark;
    bookmark.Name = ctrlEditSensorName->text().trimmed();
    bookmark.Location = ctrlEditSensorLoc->text().trimmed();
    // With DHCP on, the octet edits are empty, so address, mask, ports and MAC come from cData.
    // With DHCP off, address and mask come from the bookmark page's current connection and the
    // ports and MAC come from the edits; octets typed but unsent are not used.
    if (ctrlBtnDHCP->isChecked()) {
        bookmark.IPAddress = data.GetIPAddress();
        bookmark.SubnetMask = data.GetSubnetMask();
        bookmark.XMLRPCPort = QString::number(data.Network.XMLRPCPort);
        bookmark.VideoPort = QString::number(data.Network.VideoPort);
        bookmark.MACAddress = data.GetMACAddress();
        bookmark.DHCP = QStringLiteral("ON");
    } else {
        const T_Bookmark& current = cfMain->cfBookmark->CurrentConnection;
        bookmark.IPAddress = current.IPAddress;
        bookmark.SubnetMask = current.SubnetMask;
        bookmark.XMLRPCPort = ctrlEdit_XMLRPCPort->text();
        bookmark.MACAddress = ctrlEditMACAdress->text();
        bookmark.VideoPort = ctrlEdit_VideoPort->text();
        bookmark.DHCP = QStringLiteral("OFF");
    }
    SaveSensorBookmark(bookmark);
}

void VizSensorConfig::SaveSensorBookmark(const T_Bookmark& bookmark)
{
    // The name becomes a key of the bookmark store, which has no key without
    // a name.
    if (bookmark.Name.isEmpty()) {
        MarkBadField(ctrlEditSensorName);
        cfMain->Error.ShowError(kResultNameEmpty);
        return;
    }
    cfMain->cfBookmark->SaveBookmark(bookmark, true);
}

void VizSensorConfig::ShowSwitchButtons()
{
    // Each pair is checked from cData, and the exclusive group releases the other button. External
    // switching counts any nonzero value as On, while the other two count only 1: bDebTrigger 2
    // shows Off, but bExtParamSwitching 2 shows On.
    const cData& data = cfMain->Data;
    (data.bExtParamSwitching ? ctrlBtnExtParamOn : ctrlBtnExtParamOff)->setChecked(true);
    (data.bDebTrigger == 1 ? ctrlBtnDebTriggerOn : ctrlBtnDebTriggerOff)->setChecked(true);
    (data.bLaserMode == 1 ? ctrlBtnLaserModeOn : ctrlBtnLaserModeOff)->setChecked(true);
}

void VizSensorConfig::ShowGlobalSettings()
{
    const FillGuard guard(bFilling);
    VizMain& main = *cfMain;
    const cData& data = main.Data;
    ShowSwitchButtons();
    // While the sensor switches its products itself, the program activates none.
    if (auto* activate = main.cfAdminConfig->findChild<QWidget*>(QStringLiteral("ctrlBtnActivate")))
        activate->setEnabled(data.bExtParamSwitching == 0);
    // The admin page is refreshed here because its activate button depends on the switch just
    // shown.
    main.cfAdminConfig->UpdateButtons(0);
    ShowPorts();
    // A fill from the sensor ends whatever the network tab waited for.
    m_addressReadPending = false;
    // With the flag cleared, a later tab change asks no question about network edits.
    main.Data.SetNetworkDirty(0);
}

// The setter is called on cData before the hand-over. The setter and the old value are kept for
// SwitchRefused. For example, debounce from 0 to 1 keeps 0 and &cData::SetDebTrigger, calls
// SetDebTrigger(1), then hands over MSG_SET_TRIGGERDEBOUNCE.
void VizSensorConfig::ChangeSwitch(std::uint8_t current, std::uint8_t wanted, int (cData::*store)(std::uint8_t),
                                   int code)
{
    // A click on the button already down sends nothing.
    if (current == wanted)
        return;
    if (CommandBusy()) {
        // The group has already moved to the clicked button, so the buttons are set back from
        // cData.
        ShowSwitchButtons();
        return;
    }
    // The command thread sends what cData holds; a refusal gives the
    // sensor's value back, so that the next click sends again.
    m_sentSwitch = store;
    m_switchBeforeSend = current;
    (cfMain->Data.*store)(wanted);
    HandOverCommand(code);
}

void VizSensorConfig::SwitchRefused()
{
    // Only the switch last sent is restored. With none recorded, the page is only refilled, and
    // clearing m_sentSwitch keeps a second refusal from restoring again.
    if (m_sentSwitch)
        (cfMain->Data.*m_sentSwitch)(m_switchBeforeSend);
    m_sentSwitch = nullptr;
    ShowGlobalSettings();
}

void VizSensorConfig::ctrlBtnDebTriggerOnClick()
{
    ChangeSwitch(cfMain->Data.bDebTrigger, 1, &cData::SetDebTrigger, MSG_SET_TRIGGERDEBOUNCE);
}

void VizSensorConfig::ctrlBtnDebTriggerOffClick()
{
    ChangeSwitch(cfMain->Data.bDebTrigger, 0, &cData::SetDebTrigger, MSG_SET_TRIGGERDEBOUNCE);
}

void VizSensorConfig::ctrlBtnExtParamOnClick()
{
    // Switching on shows no information, unlike switching off.
    ChangeSwitch(cfMain->Data.bExtParamSwitching, 1, &cData::SetExtParamSwitching, MSG_SET_EXTPARAMSWITCHING);
}

void VizSensorConfig::ctrlBtnExtParamOffClick()
{
    // When the switch is not exactly 1, or a command runs, only the buttons are reset and no
    // information shows.
    if (cfMain->Data.bExtParamSwitching != 1 || CommandBusy()) {
        ShowSwitchButtons();
        return;
    }
    ShowInformation(kTextExtParamSwitchingOff);
    ChangeSwitch(cfMain->Data.bExtParamSwitching, 0, &cData::SetExtParamSwitching, MSG_SET_EXTPARAMSWITCHING);
}

void VizSensorConfig::ctrlBtnLaserModeOnClick()
{
    ChangeSwitch(cfMain->Data.bLaserMode, 1, &cData::SetLaserMode, MSG_SET_LASERMODE);
}

void VizSensorConfig::ctrlBtnLaserModeOffClick()
{
    ChangeSwitch(cfMain->Data.bLaserMode, 0, &cData::SetLaserMode, MSG_SET_LASERMODE);
}

// Every box of this page uses the main window's error caption and this page as owner. The answer
// is returned for AskYesNo.
platform::BoxAnswer VizSensorConfig::ShowBox(const QString& text, platform::BoxIcon icon, platform::BoxButtons buttons)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.caption = cfMain->Error.Caption;
    box.icon = icon;
    box.buttons = buttons;
    box.owner = this;
    return platform::Dialogs().ShowMessage(box);
}

void VizSensorConfig::ShowInformation(int textId)
{
    ShowBox(PageText(textId), platform::BoxIcon::Information, platform::BoxButtons::Ok);
}

void VizSensorConfig::ShowWarning(int code)
{
    // Without a language resource the warning shows with an empty text.
    const QString text = cfMain->LanguageRes ? cfMain->LanguageRes->GetResultText(code) : QString();
    ShowBox(text, platform::BoxIcon::Warning, platform::BoxButtons::Ok);
}

bool VizSensorConfig::AskYesNo(int textId, bool warning)
{
    const platform::BoxIcon icon = warning ? platform::BoxIcon::Warning : platform::BoxIcon::Information;
    // Only Yes gives true; No or any other answer gives false.
    return ShowBox(PageText(textId), icon, platform::BoxButtons::YesNo) == platform::BoxAnswer::Yes;
}
