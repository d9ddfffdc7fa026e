#pragma once
// The library's one connection to a sensor: its address, the XML-RPC calls,
// the connection watch on the video port and the report of a lost
// connection (WM_USER 5000 to the window given to Connect, once).

#include "LiveStream.h"
#include "RpcCall.h"
#include "VqsWire.h"
#include "WmUserEvent.h"

#include <QPointer>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace vqs {

using XmlRpc::XmlRpcValue;

constexpr int kConnectionLostMessage = 5000;

struct Answer {
    int code = 0;
    bool hasValue = false; // the sensor answered (code 0 or a sensor state) with a value
    XmlRpcValue value;
};

class VqsLink {
public:
    static VqsLink& Instance();

    // The lock held around each call of the library (a call made of steps
    // holds it for all of them).
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock<std::recursive_mutex>(m_callMutex); }

    // The steps below expect the lock to be held.
    int Open(platform::WindowHandle window, const std::string& host, int port, std::string& version,
             std::string& type);
    void Close();
    // Without the lock, from any thread: the connection counts as closed and
    // a call under way returns at once, so that its caller gives up the
    // lock. No lost connection is reported for it.
    void Interrupt();
    bool IsConnected() const { return m_connected; }
    const std::string& Host() const { return m_host; }
    // One operation "vqs." + function; timeoutMs 0 means the ordinary call limit.
    Answer Call(const char* function, const XmlRpcValue& params, int timeoutMs = 0);
    LiveStream& Stream() { return m_stream; }

private:
    VqsLink() = default;
    ~VqsLink();
    void ReportLost();
    void WatchSession(int fd);
    void StopWatch();

    std::recursive_mutex m_callMutex;
    std::string m_host;
    int m_port = 0;
    // One XML-RPC connection to the sensor, kept open from call to call.
    sensorwire::RpcConnection m_rpc;
    std::mutex m_windowMutex;
    QPointer<QObject> m_window;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_lostReported{false};
    std::atomic<bool> m_stopWatch{false};
    int m_sessionFd = -1;
    std::thread m_watch;
    LiveStream m_stream;
};

// The parameters of a call as an XML-RPC array.
inline void AppendParams(XmlRpcValue&) {}
template <typename First, typename... Rest>
void AppendParams(XmlRpcValue& array, First&& first, Rest&&... rest)
{
    array[array.size()] = XmlRpcValue(std::forward<First>(first));
    AppendParams(array, std::forward<Rest>(rest)...);
}
template <typename... Args>
XmlRpcValue Params(Args&&... args)
{
    XmlRpcValue array;
    array.setSize(0);
    AppendParams(array, std::forward<Args>(args)...);
    return array;
}

// Under the call lock: calls function and, when the sensor answered with a
// value, hands it to read; a value that read cannot use gives kMalformedReply.
template <typename Read>
int CallAndRead(const char* function, const XmlRpcValue& params, Read read, int timeoutMs = 0)
{
    auto lock = VqsLink::Instance().Lock();
    Answer answer = VqsLink::Instance().Call(function, params, timeoutMs);
    if (answer.hasValue) {
        try {
            read(static_cast<const XmlRpcValue&>(answer.value));
        } catch (const XmlRpc::XmlRpcException&) {
            return -104;
        }
    }
    return answer.code;
}

// Under the call lock: calls function and returns the sensor's code.
int CallOnly(const char* function, const XmlRpcValue& params);

} // namespace vqs
