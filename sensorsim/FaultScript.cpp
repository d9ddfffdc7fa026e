/*
 * Keeps the scripted actions for each method, the call log, and the waits of hanging or delayed
 * calls, all under one mutex and one condition variable. The setters fill a one-shot action per
 * method, which Take hands to the next call and erases; always-codes stay until they are cleared
 * with 0. Hang, ReleaseHang, Sleep and Shutdown share the condition variable: a release counter
 * wakes the hanging calls, and the shutdown flag wakes every wait.
 */
#include "FaultScript.h"

#include <algorithm>

namespace sensorsim {

void FaultScript::Record(const std::string& method, const XmlRpc::XmlRpcValue& params)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_calls.push_back(SimCall{method, params});
}

std::vector<SimCall> FaultScript::Calls() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_calls;
}

int FaultScript::CallCount(const std::string& method) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return int(std::count_if(m_calls.begin(), m_calls.end(), [&](const SimCall& call) { return call.method == method; }));
}

void FaultScript::ClearCalls()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_calls.clear();
}

void FaultScript::SetCode(const std::string& method, int code)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // The setters merge into one pending action, so a code and a hang set for the same method both
    // apply to its next call.
    m_next[method].code = code;
}

void FaultScript::SetDelay(const std::string& method, int milliseconds)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_next[method].delayMs = milliseconds;
}

void FaultScript::SetHang(const std::string& method)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_next[method].hang = true;
}

void FaultScript::SetDrop(const std::string& method)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_next[method].drop = true;
}

void FaultScript::SetAlwaysCode(const std::string& method, int code)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (code == 0)
        m_always.erase(method);
    else
        m_always[method] = code;
}

ScriptedAction FaultScript::Take(const std::string& method)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    ScriptedAction action;
    if (const auto found = m_next.find(method); found != m_next.end()) {
        action = found->second;
        m_next.erase(found);
    }
    // A one-shot code wins, and an always-code fills in only when none is set, so a one-shot
    // delay, hang or drop still combines with the always-code.
    if (const auto always = m_always.find(method); always != m_always.end() && !action.code)
        action.code = always->second;
    return action;
}

bool FaultScript::Sleep(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for with a predicate returns true only once shutdown is set, so Sleep returns false
    // then and true after a plain timeout.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return m_shutdown; });
}

bool FaultScript::Hang()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A release that came before the call reached its hang lets it through:
    // on a busy machine a test may release a call that is still on its way.
    if (m_earlyReleases > 0) {
        --m_earlyReleases;
        return !m_shutdown;
    }
    // Hang waits for the release counter to move past this snapshot rather than for a flag. One
    // release therefore wakes every call hanging at that moment, and a spurious wake-up just waits
    // again.
    const std::uint64_t releases = m_releases;
    ++m_hanging;
    m_wake.wait(lock, [&] { return m_shutdown || m_releases != releases; });
    --m_hanging;
    return !m_shutdown;
}

void FaultScript::ReleaseHang()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // With nothing hanging, the release is banked; two such releases let the next two hangs pass
    // at once.
    if (m_hanging == 0)
        ++m_earlyReleases;
    ++m_releases;
    m_wake.notify_all();
}

void FaultScript::Shutdown()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_shutdown = true;
    m_wake.notify_all();
}

bool FaultScript::IsShutDown() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_shutdown;
}

int FaultScript::HangingCount() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_hanging;
}

void FaultScript::Reset()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // Only the shutdown flag and the banked releases are reset; scripted actions, always-codes,
    // the call log and the release counter remain.
    m_shutdown = false;
    m_earlyReleases = 0;
}

} // namespace sensorsim
