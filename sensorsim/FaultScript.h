#pragma once
// What a test scripted for the next call of a method, and the log of every
// call the sensor received.

#include "SimSensor.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace sensorsim {

struct ScriptedAction {
    std::optional<int> code;
    int delayMs = 0;
    bool hang = false;
    bool drop = false;
};

class FaultScript {
public:
    void Record(const std::string& method, const XmlRpc::XmlRpcValue& params);
    std::vector<SimCall> Calls() const;
    int CallCount(const std::string& method) const;
    void ClearCalls();

    void SetCode(const std::string& method, int code);
    void SetDelay(const std::string& method, int milliseconds);
    void SetHang(const std::string& method);
    void SetDrop(const std::string& method);
    // Every call of method answers code until code 0 is set; a code scripted
    // for the next call alone comes first.
    void SetAlwaysCode(const std::string& method, int code);
    // The action scripted for this call; what was scripted for it alone is used up.
    ScriptedAction Take(const std::string& method);

    // Waits for milliseconds, or until the sensor stops; false when it stopped.
    bool Sleep(int milliseconds);
    // Waits until ReleaseHang() or the sensor stops; false when it stopped.
    // A release given while no call hangs is kept for the next hang.
    bool Hang();
    void ReleaseHang();
    void Shutdown();   // wakes every wait for good
    bool IsShutDown() const;
    int HangingCount() const; // calls that hang now
    void Reset();      // before a new start

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<SimCall> m_calls;
    std::map<std::string, ScriptedAction> m_next;
    std::map<std::string, int> m_always;
    std::uint64_t m_releases = 0;
    int m_hanging = 0;
    int m_earlyReleases = 0;
    bool m_shutdown = false;
};

} // namespace sensorsim
