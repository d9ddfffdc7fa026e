#pragma once
// One configurator window and one simulated sensor of a family, and the
// cells of the sweep run on them: the user's action with the fault
// scripted at the sensor, then the checks every cell must pass.

#include "ConfiguratorSim.h"
#include "DialogService.h"
#include "SweepTable.h"
#include "WaitLimitWatch.h"

#include <QJsonObject>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class MainWidget;
class QObject;

namespace pisweep {

using pisetuptest::ConfiguratorSim;

// The limit of each wait of a call. A silent sensor is told after two
// waits (the second on a fresh connection) and within a second more; the
// window paints within one wait and a second.
constexpr double kCallLimitSeconds = pisetuptest::WaitLimitWatch::CallLimit;
// What every hung cell but one waits instead, so that the sweep stays short;
// that one waits the real limit, and every cell sees the limit asked for.
constexpr double kShortCallLimitSeconds = 1.0;
constexpr double ToldWithinSeconds(double limit)
{
    return 2 * limit + 1.0;
}
constexpr double PaintsWithinSeconds(double limit)
{
    return limit + 1.0;
}
// The row whose hung cell waits the real limit: Apply on a sensor that
// was switched off, the most common real fault.
bool WaitsTheRealLimit(const Row& row);

using Clock = std::chrono::steady_clock;

struct CellResult {
    std::string id;
    std::vector<std::string> failures;
    std::vector<std::string> boxes;
};

class SweepRig {
public:
    SweepRig(const Row& row, platform::ScriptedDialogService& dialogs);
    ~SweepRig();

    // Runs the action without a fault first (what an accepted write leaves
    // at the sensor), then with the fault.
    CellResult Run(Fault fault);
    // The methods the action calls when nothing fails, in the order of their first call.
    std::vector<std::string> CallsOfTheAction();

    ConfiguratorSim& Sensor() { return *sensor; }
    MainWidget& Window() { return *window; }
    // Connected, with the sensor as it was at the start.
    bool Prepare(std::vector<std::string>& failures);
    void DoAction(Fault fault);

private:
    QString StateShown() const;
    void CheckConnection(const Expected& expected, std::vector<std::string>& failures);
    void CheckTabs(std::vector<std::string>& failures);
    void CheckSensor(SensorAfter after, std::vector<std::string>& failures);
    void CheckReconnect(std::vector<std::string>& failures);
    const char* HeartbeatMethod() const;

    Row row;
    platform::ScriptedDialogService& dialogs;
    std::unique_ptr<ConfiguratorSim> sensor;
    std::unique_ptr<MainWidget> window;
    QObject* paintWatch = nullptr;
    sensorsim::ProcessInterfaceState before;
    QJsonObject beforeJson;
    QJsonObject appliedJson;
    bool haveApplied = false;

    // Kept by the box hook and the paint watch.
    std::atomic<int> boxDepth{0};
    std::atomic<int> deepestBox{0};
    std::atomic<bool> boxShown{false};
    std::atomic<long long> boxAtMs{-1};
    std::atomic<long long> paintAtMs{-1};
    std::atomic<bool> watchingPaint{false};
    Clock::time_point hangStart;
};

} // namespace pisweep
