#pragma once
// The sensor identity and network page: the sensor's name and location, its
// global switches (debounced trigger, external product switching, laser) and
// its network parameters. Like every page it fills itself from cData, checks
// what the user typed, stores it into cData and hands one command over; the
// dispatcher refills it when the result arrives.
//
// cData::bNetworkDirty marks network edits that are neither sent nor
// dropped. Fills from the sensor clear it; so do the result of writing the
// network parameters and dropping the edits when the tab is left. Until then
// the page keeps the network block as the sensor holds it, so that dropped
// edits (the DHCP button writes cData at once) never reach the sensor with a
// later write.

#include "DialogService.h"
#include "SensorNetworkEdits.h"
#include "T_Bookmark.h"
#include "VqsRecords.h"

#include <QFrame>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

class VizSensorConfig : public QFrame {
    Q_OBJECT
public:
    explicit VizSensorConfig(QWidget* parent = nullptr);

    // --- Fills from cData (the dispatcher calls them) ---
    void ShowCommonTab();
    void ShowGlobalSettings();
    void ShowNetworkTab();
    void EnableCommonTab();
    void DisableCommonTab();
    void OpenCommonTab();
    // The network parameters were written: the sensor now holds cData's block.
    void NetworkParamsWritten();
    // The network write was refused: cData and the tab hold the sensor's block again.
    void NetworkParamsRefused();
    // A global switch was refused: cData and its buttons hold the sensor's value again.
    void SwitchRefused();

    // --- Checks and stores ---
    // True when name and location pass (an empty one passes); each bad one is
    // marked and reported, the name first.
    bool CheckNameAndLocation();
    void StoreNameAndLocation();
    // True when the network tab can be sent; otherwise every refused field is
    // marked and one warning shows the code of the last one.
    bool CheckNetworkFields();
    void StoreNetworkFields();
    void AssignNetworkParams();
    // Background of the twelve octet edits: the window colour when enabled,
    // the button face when not.
    void ColourOctetEdits(bool enabled);
    // What the network tab's edits hold now.
    T_NetworkEdits NetworkEdits() const;

    // --- Handlers ---
    void ctrlBtnAssignClick();
    void ctrlBtnAddToBookmarkClick();
    void ctrlEditSensorNameChange();
    void ctrlEditSensorLocChange();
    void ctrlBtnDebTriggerOnClick();
    void ctrlBtnDebTriggerOffClick();
    void ctrlBtnExtParamOnClick();
    void ctrlBtnExtParamOffClick();
    void ctrlBtnLaserModeOnClick();
    void ctrlBtnLaserModeOffClick();
    void ctrlBtnDHCPClick();
    void ctrlBtnAssignNetworksClick();
    // One handler for the twelve octet edits, 0..11 in focus order.
    void OctetEditChange(int index);
    void ctrlEdit_XMLRPCPortChange();
    void ctrlEdit_VideoPortChange();
    void ctrlPageCtrlChange(int index);

    bool bFilling = false;

    QTabWidget* ctrlPageCtrl = nullptr;
    QWidget* ctrlTabCommon = nullptr;
    QWidget* ctrlTabGlobalSettings = nullptr;
    QWidget* ctrlTabNetwork = nullptr;

    QLabel* ctrlLabSensorName = nullptr;
    QLabel* ctrlLabSensorLoc = nullptr;
    QLabel* ctrlLabSWStatus = nullptr;
    QLineEdit* ctrlEditSensorName = nullptr;
    QLineEdit* ctrlEditSensorLoc = nullptr;
    QLineEdit* ctrlEditSWStatus = nullptr;
    QToolButton* ctrlBtnAssign = nullptr;
    QToolButton* ctrlBtnAddToBookmark = nullptr;

    QLabel* ctrlLabDebTrigger = nullptr;
    QLabel* ctrlLabExtParamSwitching = nullptr;
    QLabel* ctrlLabLaserMode = nullptr;
    QToolButton* ctrlBtnDebTriggerOn = nullptr;
    QToolButton* ctrlBtnDebTriggerOff = nullptr;
    QToolButton* ctrlBtnExtParamOn = nullptr;
    QToolButton* ctrlBtnExtParamOff = nullptr;
    QToolButton* ctrlBtnLaserModeOn = nullptr;
    QToolButton* ctrlBtnLaserModeOff = nullptr;

    QToolButton* ctrlBtnDHCP = nullptr;
    QLabel* ctrlLabSensorIP = nullptr;
    QLabel* ctrlLabSensorSubnet = nullptr;
    QLabel* ctrlLabSensorGateway = nullptr;
    std::array<QLineEdit*, 4> ctrlLblIP{};
    std::array<QLineEdit*, 4> ctrlLblSub{};
    std::array<QLineEdit*, 4> ctrlLblGate{};
    QLabel* ctrlLabXMLRPCPort = nullptr;
    QLabel* ctrlLabVideoPort = nullptr;
    QLabel* ctrlLabMACAdress = nullptr;
    QLineEdit* ctrlEdit_XMLRPCPort = nullptr;
    QLineEdit* ctrlEdit_VideoPort = nullptr;
    QLineEdit* ctrlEditMACAdress = nullptr;
    QToolButton* ctrlBtnAssignNetworks = nullptr;

private:
    void BuildForm();
    void BuildCommonTab();
    void BuildGlobalSettingsTab();
    void BuildNetworkTab();
    void ConnectHandlers();
    // The twelve octet edits in focus order: IP, subnet, gateway.
    std::array<QLineEdit*, 12> OctetEdits() const;
    // The octet edits, the DHCP button, the ports and the MAC address from
    // cData, without touching the dirty flag.
    void FillNetworkEdits();
    // The two port edits and the MAC address from cData.
    void ShowPorts();
    // One global switch to the wanted state: stored and sent only when it changes.
    void ChangeSwitch(std::uint8_t current, std::uint8_t wanted, int (cData::*store)(std::uint8_t), int code);
    // The On/Off buttons as cData holds the switches.
    void ShowSwitchButtons();
    QLineEdit* FieldEdit(const NetworkFieldFault& fault) const;
    void LockNetworkPage();
    void UnlockNetworkPage();
    // Stores a bookmark through the bookmark page; an empty name is refused
    // with a message on the name edit.
    void SaveSensorBookmark(const T_Bookmark& bookmark);
    // Drops the unsent network edits: cData holds the sensor's block again.
    void DropNetworkEdits();
    void SetCommonTabEnabled(bool on);
    platform::BoxAnswer ShowBox(const QString& text, platform::BoxIcon icon, platform::BoxButtons buttons);
    void ShowWarning(int code);
    void ShowInformation(int textId);
    bool AskYesNo(int textId, bool warning);

    // The network block as the sensor holds it.
    T_NetworkParams m_sensorNetwork{};
    // The DHCP button asked for the sensor's address: its fill keeps the edits.
    bool m_addressReadPending = false;
    // The switch last handed over and the value the sensor held before.
    int (cData::*m_sentSwitch)(std::uint8_t) = nullptr;
    std::uint8_t m_switchBeforeSend = 0;
};
