#pragma once
// The main window. It owns every service object of the program for the whole
// run; both worker threads reach the shared state through it.

#include "T_Bookmark.h"
#include "WmUserEvent.h"
#include "cConfigManager.h"
#include "cData.h"
#include "cError.h"
#include "cLogFile.h"
#include "cROI.h"
#include "cSensorInterface.h"
#include "cUIControl.h"

#include <QMainWindow>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class cCommThread;
class cRessource;
class Viz2DView;
class VizAdminConfig;
class VizBookmark;
class VizImgDefinition;
class VizIOConfig;
class VizIOMonitor;

// What the command thread learns of the connected sensor.
struct T_SensorState {
    QString ActiveProductName;
    QString SensorType;
    int ActiveProductNumber = -1;
};

class VizMain : public QMainWindow {
    Q_OBJECT
public:
    explicit VizMain(QWidget* parent = nullptr);
    ~VizMain() override;

    // --- Shared with the worker threads ---
    std::atomic<int> PendingCommand{0};
    std::atomic<bool> bCommandRunning{false};
    std::atomic<bool> bUiLocked{false};
    std::atomic<bool> bTimeoutsEnabled{true};
    std::atomic<bool> bPictureInFlight{false};
    std::atomic<bool> bLiveImageMode{false};
    std::atomic<bool> bImageServerIsRunning{false};
    std::atomic<int> ViewState{0};
    std::atomic<int> ActiveProductIndex{-1};

    // --- Services, in the order they are built ---
    cUIControl UIControl{this};
    cData Data;
    cConfigManager ConfigManager{Data, ActiveProductIndex};
    cROI ROI{Data};
    cSensorInterface SensorInterface{this};
    cError Error;
    std::unique_ptr<cLogFile> LogFile;
    // The resource libraries: default values, pictures, the current language.
    cRessource* DefaultRes = nullptr;
    cRessource* GraphicRes = nullptr;
    cRessource* LanguageRes = nullptr;
    T_SensorState SensorState;

    // --- Page frames ---
    VizAdminConfig* cfAdminConfig = nullptr;
    VizBookmark* cfBookmark = nullptr;
    VizImgDefinition* cfImgDefinition = nullptr;
    VizIOConfig* cfIOConfig = nullptr;
    VizIOMonitor* cfIOMonitor = nullptr;
    Viz2DView* cf2DView = nullptr;

    cCommThread* CommThread() const { return m_commThread.get(); }

    // Starts the command thread at the given priority; 0 when it runs.
    int CreateCommThread(QThread::Priority priority);
    // Asks the command thread to end, wakes it when parked and waits for it.
    void StopWorkerThreads();

    // Hands one command to the command thread.
    void ThreadCall(int code);
    void LockUserInterface();
    void UnlockUserInterface();

protected:
    bool event(QEvent* event) override;
    // Every WM_USER message of the worker threads and the libraries.
    virtual void WinHandler(const platform::WmUserEvent& message);

private:
    std::unique_ptr<cCommThread> m_commThread;
};
