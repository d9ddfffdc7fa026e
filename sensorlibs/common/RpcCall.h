#pragma once
// One XML-RPC call over HTTP with a deadline: connect, send, read the whole
// answer, parse it. No hidden retry, so a dropped or hung call is seen as such.
// An RpcConnection keeps its connection open from one call to the next.

#include <xmlrpcpp/XmlRpcValue.h>

#include <mutex>
#include <string>

namespace sensorwire {

struct RpcOutcome {
    enum Kind { Ok, Fault, Refused, Unreachable, TimedOut, Dropped, Malformed };
    Kind kind = Malformed;
    int faultCode = 0;
    std::string faultString;
};

// The largest answer taken: a product file of 4 MB travels as about 5.4 MB
// of base64 text.
constexpr std::size_t kMaxRpcAnswerBytes = 16u * 1024u * 1024u;

// params: an array whose elements are the call's parameters (anything else: none).
// A connection of its own, closed after the answer.
RpcOutcome CallRpc(const std::string& host, int port, const std::string& method,
                   const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result, int timeoutMs);

// Calls to one server over one connection that stays open between them
// (HTTP keep-alive), so a call costs no connect and the server no accept.
// A connection that the server has closed meanwhile is noticed before the
// request goes out and replaced by a new one; a call that fails in any way
// (dropped, timed out, cut short) closes it, so a late answer never meets the
// next call. Not thread-safe: one caller at a time.
class RpcConnection {
public:
    // keepOpen false: each call closes its connection after the answer.
    explicit RpcConnection(bool keepOpen = true) : m_keepAlive(keepOpen) {}
    ~RpcConnection();
    RpcConnection(const RpcConnection&) = delete;
    RpcConnection& operator=(const RpcConnection&) = delete;

    RpcOutcome Call(const std::string& host, int port, const std::string& method, const XmlRpc::XmlRpcValue& params,
                    XmlRpc::XmlRpcValue& result, int timeoutMs);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // From any thread: a call under way ends at once as dropped, whatever
    // its limit (its connection is shut down). Nothing happens between calls.
    void Interrupt();

private:
    // The open connection to host:port when the server still holds it, else -1.
    int TakeOpen(const std::string& host, int port);
    // The call's connection is no longer the one Interrupt reaches.
    void EndCall();
    // EndCall, then the connection closed.
    void Release(int& fd);

    bool m_keepAlive;
    int m_fd = -1;
    std::string m_host;
    int m_port = 0;
    std::mutex m_callMutex; // orders Interrupt with the start and end of a call
    int m_callFd = -1;
};

// The body of a methodResponse: Ok with the value, Fault with code and text,
// or Malformed. Exposed for tests of bad answers.
RpcOutcome ParseRpcAnswer(const std::string& body, XmlRpc::XmlRpcValue& result);

} // namespace sensorwire
