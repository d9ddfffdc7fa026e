#pragma once
// The worker thread that performs every sensor operation: it takes one
// command code at a time from the main window's slot, makes the library calls
// of that command, stores what it read and posts one completion per command.
// What it stores and the steps that touch a window run on the GUI thread
// while this thread waits.

#include "ResumeGate.h"
#include "VqsRecords.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>

class VizMain;

class cCommThread : public QThread {
    Q_OBJECT
public:
    explicit cCommThread(VizMain* owner);
    ~cCommThread() override;

    VizMain* const Owner;
    // The texts of Connect's two out-buffers: the interface version and the type.
    QString ConnectVersion;
    QString ConnectSensorType;
    std::atomic<int> bLoopEnded{0};
    std::atomic<std::uint8_t> bPostCompletion{0};

    // GUI thread: the running command posts nothing, and the thread waits at
    // its waiting point until the next Resume.
    void Park();
    // GUI thread (ThreadCall, after writing the code): wakes the thread at
    // its waiting point, parked or not; a resume that comes before the
    // thread reached its waiting point is kept.
    void Resume();
    bool IsParked() const;
    // True while the thread waits at its waiting point for the next ThreadCall.
    bool IsWaiting() const { return m_gate.IsWaiting(); }
    // Ends the loop (a running command is finished first) and waits for it.
    void Stop();

protected:
    void run() override;

private:
    int Perform(int code);
    int Connect();
    int GetConnectData();
    int RegionsStep();
    int GetIOConfigs();
    int SetAnalogSwitchPoint();
    int SetOutSwitchPoints(int output);
    int GetSwitchPoints(int which);
    int GetMonitorData();
    int GetGlobalSettings();
    // Shared steps; each stops at a hard error and returns the last result.
    int ReadNameAndLocation(T_SensorIdentity& identity);
    // After a refused name or location: what the sensor holds, read back
    // into the sensor's data, the sensor page and the product tree.
    void ShowSensorIdentity(T_SensorIdentity identity);
    int ReadFrontend(bool swapOnHighDynamics);
    int ReadOutputModes();
    // What the monitor shows for a page's record: the record itself, or the
    // sensor's values in its first units when the page has none chosen.
    T_SwitchPoints MonitorPointsFor(int which, const T_SwitchPoints& pageRecord);
    // The window reads cData, the pages' records and the connection whenever
    // it paints or fills a control, so what a command read from the sensor is
    // stored on the GUI thread while this thread waits.
    void Publish(const std::function<void()>& store);

    platform::ResumeGate m_gate;
    mutable std::mutex m_parkMutex;
    bool m_parked = false;
    std::atomic<bool> m_stop{false};
};
