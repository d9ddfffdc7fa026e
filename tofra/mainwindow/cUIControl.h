#pragma once
// The layout state of the main window: view, visualization mode, connection
// indicator and status bar. The status bar is written only through here.

#include "MainWindowModes.h"

#include <QString>

#include <atomic>
#include <cstdint>

class VizMain;

class cUIControl {
public:
    explicit cUIControl(VizMain* owner) : m_owner(owner) {}

    // kind 1 panel 1, 2 panel 2, 3 panel 5, 4 panel 7, 6 panel 3; others nothing.
    void SetStatusText(int kind, const QString& text);
    // Panel 6: the running-operation message of a language text (0: none).
    void SetStatusHint(int id);
    // Panel 6's message again, in the words of the current language.
    void ShowStatusHintAgain();
    // The message of that text ends (as SetStatusHint (0)); another one stays.
    void EndStatusHint(int id);
    // The wizard that New or Edit opened has ended, however it ended: the
    // task views name the active product again, and the message of the New
    // or Edit goes.
    void EndWizard();
    void SetConnectionState(bool connected);
    void EnableNavigation(bool on);
    void SuspendVisualizationButtons();
    void RestoreVisualizationButtons();
    void EnableVisualizationButtons(bool intensity, bool distance, bool perspective, bool segmented);
    void SetToolBar3DEnabled(bool on);
    // The Connect controls after the connection state or the address changed.
    void UpdateConnectButtons();
    void SetUiMode(int view);
    void SetVisualizationMode(int mode);
    void SelectMainMode(int mode);
    void ShowWorkArea(int area);
    void ShowFrames(int view);
    void ShowSensorTemperature(float value);
    // Panel 5's product caption again, in the words of the current language,
    // where the view shows one.
    void ShowProductCaption();
    void Reset();
    // The operating system's name; 0, or -19030 when its version is unknown.
    int OsName(QString* name, QString* build);

    // The front-end page's averaging spin takes the sensor's averaging range.
    void SetAverageDeterminationRange();
    int AveragingMin = 0;
    int AveragingMax = 0;

    // True in the task views (program, front end, image definition, I/O).
    bool bTaskView = false;
    // A VisualizationModeId; read by the picture thread.
    std::atomic<std::uint8_t> VisualizationMode{VisIntensity};
    std::uint8_t ConnectionState = 0;
    QString OsNameText;
    // Set by the language texts: the product captions of the task views
    // (4208) and the monitor (4207), the address caption (never set, empty),
    // the connection texts (4202, 4203) and the texts 4204 to 4206.
    QString TaskProductCaption;
    QString AddressCaption;
    QString MonitorProductCaption;
    QString ConnectedText;
    QString NotConnectedText;
    QString MonitorText;
    QString ParameterText;
    QString AddressText;
    // The product that New or Edit works on, named in the task views from
    // its activation to the end of the wizard; empty outside it, where the
    // task views name the active product.
    QString WizardProductName;

private:
    // Panel 5 := caption + " " + the product name (22 characters at most).
    void ShowProductText(const QString& caption, const QString& name);
    // In the task views: the product that the wizard works on, else the active one.
    void ShowTaskProductText();
    void ShowTriggerLabelUnlessFreeRunning();
    void EnableProductButtons(bool on);
    void EnableSaveButtons(bool on);

    VizMain* m_owner;
    // The language text panel 6 shows; -1 while the panel is empty.
    int m_hintId = -1;
    bool m_suspended = false;
    bool m_remembered[5] = {};
};
