/*
 * Holds the single connection to the sensor: an XML-RPC endpoint for calls, a session socket
 * watched by its own thread, and the live stream. Open makes the vqs.Connect call, opens the
 * session socket on the video port named in the answer and checks the echoed session hello. Only
 * after that is the link marked connected and the watch started. Call maps every RPC outcome to a
 * result code, and a dropped or unreachable sensor reports the loss once to the window recorded at
 * Open. The call and transfer time limits are process-wide atomics.
 */
#include "VqsLink.h"

#include "CodePageText.h"
#include "RpcCall.h"
#include "TcpLink.h"
#include "VqsResultCodes.h"
#include "VqsStreamFormat.h"
#include "VqsTuning.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

namespace vqs {

namespace {
std::atomic<int> g_callTimeoutMs{kDefaultCallTimeoutMs};
std::atomic<int> g_transferTimeoutMs{kDefaultTransferTimeoutMs};
}

int SetCallTimeoutMs(int ms)
{
    // A limit of zero or less restores the default; the limit that was in force before is
    // returned.
    return g_callTimeoutMs.exchange(ms > 0 ? ms : kDefaultCallTimeoutMs);
}

int CallTimeoutMs()
{
    return g_callTimeoutMs;
}

int SetTransferTimeoutMs(int ms)
{
    return g_transferTimeoutMs.exchange(ms > 0 ? ms : kDefaultTransferTimeoutMs);
}

int TransferTimeoutMs()
{
    return g_transferTimeoutMs;
}

VqsLink& VqsLink::Instance()
{
    static VqsLink link;
    return link;
}

VqsLink::~VqsLink()
{
    // Joins the watch thread before the singleton is destroyed.
    StopWatch();
}

int VqsLink::Open(platform::WindowHandle window, const std::string& host, int port, std::string& version,
                  std::string& type)
{
    // Any earlier stream, watch and RPC connection are torn down before the new host and port are
    // stored.
    Close();
    m_host = host;
    m_port = port;
    XmlRpcValue value;
    const sensorwire::RpcOutcome outcome = m_rpc.Call(host, port, "vqs.Connect", Params(), value, CallTimeoutMs());
    switch (outcome.kind) {
    case sensorwire::RpcOutcome::Refused: return kAddressRefused;
    case sensorwire::RpcOutcome::Unreachable:
    case sensorwire::RpcOutcome::Dropped: return kConnectFailed;
    case sensorwire::RpcOutcome::TimedOut: return kCallTimedOut;
    case sensorwire::RpcOutcome::Malformed: return kMalformedReply;
    // Only a negative fault code is passed on; zero or a positive one becomes kMalformedReply.
    case sensorwire::RpcOutcome::Fault: return outcome.faultCode < 0 ? outcome.faultCode : kMalformedReply;
    case sensorwire::RpcOutcome::Ok: break;
    }
    int code = 0;
    int videoPort = 0;
    // A missing or unreadable member ends the open with kMalformedReply through the catch below.
    try {
        code = sensorwire::AsInt(sensorwire::Member(value, "code"));
        const XmlRpcValue& answer = sensorwire::Member(value, "value");
        version = sensorwire::AsString(sensorwire::Member(answer, "version"));
        type = sensorwire::AsString(sensorwire::Member(answer, "type"));
        videoPort = sensorwire::AsInt(sensorwire::Member(answer, "videoPort"));
    } catch (const XmlRpc::XmlRpcException&) {
        return kMalformedReply;
    }
    // Codes -7002 to -7004 count as connected, like 0: the session is set up and the code is
    // returned to the caller.
    const bool connected = code == 0 || (code <= -7002 && code >= -7004);
    if (!connected) {
        m_rpc.Close();
        return code;
    }

    // One deadline covers both the sent hello and the echo read back.
    const auto deadline = sensorwire::Clock::now() + std::chrono::milliseconds(CallTimeoutMs());
    int fd = sensorwire::ConnectTcp(host, videoPort, CallTimeoutMs());
    char answer[sizeof sensorwire::kSessionHello] = {};
    if (fd < 0 || !sensorwire::SendAll(fd, sensorwire::kSessionHello, sizeof sensorwire::kSessionHello, deadline)
        || !sensorwire::ReceiveAll(fd, answer, sizeof answer, deadline)
        || std::memcmp(answer, sensorwire::kSessionHello, sizeof answer) != 0) {
        // A failed connect, send or receive, or an echo that differs in any byte, closes both the
        // session socket and the RPC connection.
        sensorwire::CloseSocket(fd);
        m_rpc.Close();
        return kConnectFailed;
    }
    {
        std::lock_guard<std::mutex> guard(m_windowMutex);
        // The window is stored under its mutex because ReportLost reads it on the watch thread.
        m_window = window;
    }
    // The flags are reset before the watch thread starts, so a loss in the new session is reported
    // again.
    m_lostReported = false;
    m_stopWatch = false;
    m_sessionFd = fd;
    m_connected = true;
    m_watch = std::thread([this, fd] { WatchSession(fd); });
    return code;
}

void VqsLink::Close()
{
    m_stream.Stop();
    // Calls made while the watch is being stopped already answer kNotConnected.
    m_connected = false;
    StopWatch();
    m_rpc.Close();
}

void VqsLink::Interrupt()
{
    // The loss counts as reported, so the interrupted call posts no lost message; interrupting the
    // RPC lets a waiting call return and release the lock.
    m_lostReported = true;
    m_connected = false;
    m_rpc.Interrupt();
}

void VqsLink::StopWatch()
{
    m_stopWatch = true;
    // shutdown wakes the watch's poll, which has no time limit, so the join below returns.
    if (m_sessionFd >= 0)
        ::shutdown(m_sessionFd, SHUT_RDWR);
    if (m_watch.joinable())
        m_watch.join();
    sensorwire::CloseSocket(m_sessionFd);
}

void VqsLink::WatchSession(int fd)
{
    while (!m_stopWatch) {
        // No time limit: StopWatch shuts the socket down, which ends the
        // wait, so the watch sleeps until the session says something.
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0 || m_stopWatch)
            continue;
        char byte;
        // A byte the session sends is read without blocking and discarded. A closed or failed
        // session (recv of 0 or less) counts as lost, unless the stop caused it.
        if (ready < 0 || ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) {
            if (!m_stopWatch)
                ReportLost();
            return;
        }
    }
}

void VqsLink::ReportLost()
{
    m_connected = false;
    // The exchange lets only the first of several reports post the message.
    if (!m_lostReported.exchange(true)) {
        std::lock_guard<std::mutex> guard(m_windowMutex);
        QPointer<QObject> window = m_window;
        if (window)
            platform::PostWmUser(window.data(), kConnectionLostMessage, 0);
    }
}

Answer VqsLink::Call(const char* function, const XmlRpcValue& params, int timeoutMs)
{
    Answer answer;
    if (!m_connected) {
        answer.code = kNotConnected;
        return answer;
    }
    XmlRpcValue value;
    // The texts of the records are in the sensor's 8-bit code page.
    XmlRpcValue wireParams = params;
    // Texts are converted on a copy, so the caller's params keep their own encoding.
    sensorwire::TextsToWire(wireParams);
    const sensorwire::RpcOutcome outcome = m_rpc.Call(m_host, m_port, std::string("vqs.") + function, wireParams,
                                                      value, timeoutMs > 0 ? timeoutMs : CallTimeoutMs());
    if (outcome.kind == sensorwire::RpcOutcome::Ok)
        sensorwire::TextsFromWire(value);
    switch (outcome.kind) {
    case sensorwire::RpcOutcome::Ok:
        try {
            answer.code = sensorwire::AsInt(sensorwire::Member(value, "code"));
            if (value.hasMember("value")) {
                answer.value = sensorwire::Member(value, "value");
                answer.hasValue = true;
            }
        } catch (const XmlRpc::XmlRpcException&) {
            answer.code = kMalformedReply;
        }
        // A value is kept only with success or a sensor state code; any other code drops it.
        if (answer.code != 0 && !IsSensorStateCode(answer.code))
            answer.hasValue = false;
        break;
    case sensorwire::RpcOutcome::Fault:
        answer.code = outcome.faultCode < 0 ? outcome.faultCode : kMalformedReply;
        break;
    case sensorwire::RpcOutcome::Refused: answer.code = kAddressRefused; break;
    case sensorwire::RpcOutcome::TimedOut: answer.code = kCallTimedOut; break;
    case sensorwire::RpcOutcome::Malformed: answer.code = kMalformedReply; break;
    case sensorwire::RpcOutcome::Unreachable:
    case sensorwire::RpcOutcome::Dropped:
        // An unreachable or dropped sensor is reported lost once, and the call answers
        // kNotConnected.
        ReportLost();
        answer.code = kNotConnected;
        break;
    }
    return answer;
}

int CallOnly(const char* function, const XmlRpcValue& params)
{
    // Takes the library's call lock for this one call and returns only its code.
    auto lock = VqsLink::Instance().Lock();
    return VqsLink::Instance().Call(function, params).code;
}

} // namespace vqs
