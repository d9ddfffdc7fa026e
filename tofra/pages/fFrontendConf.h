#pragma once
// The front-end page: exposure and frame time, background mode, dynamics,
// the median and mean filters, the averaging count, the trigger mode with
// its idle time, the factory setting and the automatic exposure.
//
// The two sliders commit through a one-shot wait so that a drag sends one
// command. A waiting move never takes the command slot from another
// command and is never lost to one: a page action that sends the front-end
// record takes it along, every other page action and the user's leaving of
// the page send it to the sensor first, a fill gives it up (the slider shows
// the stored value again), and a wait that ends while a command is pending
// or running waits once more.

#include "VqsRecords.h"

#include <QFrame>

#include <cstdint>

class CommitTimer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;
class UpDownButtons;
class cData;
class cRessource;

class VizFrontendConf : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCommitWaitMs = 750;

    explicit VizFrontendConf(QWidget* parent = nullptr);

    // Writes every control from the sensor's data; sends nothing.
    void ShowFrontendData();
    // The front end could not be read: the page shows no value and offers
    // nothing to send until a fill from a read that succeeded, since what
    // the sensor's data hold may be another product's.
    void ShowNothingRead();
    // The front-end record was refused: the sensor's data hold what the
    // sensor held before it was sent.
    void FrontendRecordRefused();
    // A refused MSG_SET_MEDIAN, MSG_SET_MEAN, MSG_SET_TRIGGER or
    // MSG_SET_AVERAGE_DETERMINATION: cData and the page take back the value
    // the sensor kept, so that the next action sends what is asked then.
    void SettingRefused(int code);
    void LockFrontendPage();
    void UnlockFrontendPage();
    // The trigger-mode list, Test trigger and the idle-time controls by the mode.
    void ShowTriggerMode();
    // The averaging count when the user leaves the page and wants it sent.
    void ApplyAverageDetermination();
    // Slider moves still waiting for their commit go to the sensor now, ahead
    // of what follows (another command, leaving the page); a refusal is told
    // and the sliders show what the sensor holds.
    void SendWaitingMoves();
    // The trigger-mode names of the drop-down list, the shown mode kept; what
    // the user changed and has not sent stays (the plain captions come with
    // the main window's text table).
    void ApplyLanguageTexts(const cRessource& texts);
    void OpenParametersTab();

    // --- Handlers ---
    void ctrlSldExpTimeChange();
    void ctrlTmrExpTimeTimer();
    void ctrlSldIdleTimeChange();
    void ctrlTmrIdleTimeTimer();
    void ctrlBtnBorderedClick();
    void ctrlBtnOpenClick();
    void ctrlBtnNormalDynamicClick();
    void ctrlBtnHighDynamicClick();
    void ctrlBtnFilter_MedianClick();
    void ctrlBtnFilter_MeanClick();
    void ctrlSpinAverageDetermClick();
    void ctrlBtnSetClick();
    void ctrlCmbTriggerModeChange(int index);
    void ctrlBtnTestTriggerClick();
    void ctrlBtnFactorySettingClick();
    void ctrlBtnAutoSettingClick();

    bool bFilling = false;
    // The averaging count was stepped with the up-down and not set yet.
    std::uint8_t bChanged = 0;

    // --- Controls ---
    QToolButton* ctrlBtnFactorySetting = nullptr;
    QTabWidget* ctrlPageCtrl = nullptr;
    QPushButton* ctrlBtnTestTrigger = nullptr;
    CommitTimer* ctrlTmrExpTime = nullptr;
    CommitTimer* ctrlTmrIdleTime = nullptr;

    QLabel* ctrlLabExpTime = nullptr;
    QLabel* ctrlLblExpTime = nullptr;
    QScrollBar* ctrlSldExpTime = nullptr;
    QLabel* ctrlLabBackground = nullptr;
    QToolButton* ctrlBtnBordered = nullptr;
    QToolButton* ctrlBtnOpen = nullptr;
    QLabel* ctrlLabDynamic = nullptr;
    QToolButton* ctrlBtnNormalDynamic = nullptr;
    QToolButton* ctrlBtnHighDynamic = nullptr;
    QPushButton* ctrlBtnAutoSetting = nullptr;

    QToolButton* ctrlBtnFilter_Median = nullptr;
    QToolButton* ctrlBtnFilter_Mean = nullptr;
    QLabel* ctrlLabAverageDeterm = nullptr;
    QLabel* ctrlLblAverageDeterm = nullptr;
    QLineEdit* ctrlEditAverageDeterm = nullptr;
    UpDownButtons* ctrlSpinAverageDeterm = nullptr;
    QToolButton* ctrlBtnSet = nullptr;

    QLabel* ctrlLabTriggerMode = nullptr;
    QComboBox* ctrlCmbTriggerMode = nullptr;
    QLabel* ctrlLabIdleTime = nullptr;
    QScrollBar* ctrlSldIdleTime = nullptr;
    QLabel* ctrlLblIdleTime = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildForm();
    void BuildParametersTab(QWidget* tab);
    void BuildFiltersTab(QWidget* tab);
    void BuildTriggerTab(QWidget* tab);
    void ConnectHandlers();
    void ShowExposure();
    void ShowAveraging();
    void ShowIdleTime();
    // Moves still waiting for their commit go into the sensor's data, to be
    // sent with the front-end record that follows.
    void StorePendingSliders();
    // Moves still waiting are given up; the sliders show the stored values.
    void DiscardPendingSliders();
    // A page action may send: false (and the page refilled, undoing the
    // click) while another command is pending or running. An action that
    // sends the front-end record takes the waiting slider moves along; any
    // other sends them first. Either keeps what the sensor holds of what it
    // sends, for a refusal to give back.
    bool BeginCommand(bool sendsFrontendRecord);
    // A due slider commit: the record with every waiting move, or one more
    // wait while the command slot is taken.
    void CommitSliders(CommitTimer* due);
    void SetBackgroundMode(int mode);
    void SetDynamics(int dynamics);
    // A filter button sends its state on every click.
    void SendFilter(QToolButton* button, int (cData::*store)(std::uint8_t), int code);
    // Keeps the record the sensor holds, before a page action stores its
    // edits to send them.
    void KeepSensorRecord();
    // Keeps what the sensor holds of the settings that a command each sends,
    // before a page action stores its edit to send it.
    void KeepSensorSettings();
    void ShowFilters();

    bool m_nothingRead = false;
    T_FrontendData m_sensorRecord{};
    struct T_SensorSettings {
        std::uint8_t median = 0;
        std::uint8_t mean = 0;
        std::uint8_t triggerMode = 0;
        int averaging = 0;
    };
    T_SensorSettings m_sensorSettings{};
};
