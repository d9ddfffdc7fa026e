/*
 * An XML-RPC call takes an open connection from RpcConnection or makes a new one, sends a POST,
 * then reads the header and body. It stops at the declared Content-Length or, without one, when
 * the server closes. The body is then handed to ParseRpcAnswer. m_callFd, guarded by m_callMutex,
 * is what lets Interrupt shut down the call's socket from another thread. The socket goes back
 * into m_fd only when the answer ended exactly at its declared length. CallRpc runs a one-off
 * RpcConnection with keep-alive off.
 */
#include "RpcCall.h"

#include "TcpLink.h"
#include "XmlReplyLimits.h"

#include <xmlrpcpp/XmlRpcUtil.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <poll.h>
#include <sys/socket.h>
#include <utility>

namespace sensorwire {

namespace {

// Parameters that are not an array give an empty params element.
std::string RequestBody(const std::string& method, const XmlRpc::XmlRpcValue& params)
{
    std::string body = "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>";
    body += XmlRpc::XmlRpcUtil::xmlEncode(method);
    body += "</methodName>\r\n<params>";
    if (params.getType() == XmlRpc::XmlRpcValue::TypeArray) {
        for (int i = 0; i < params.size(); ++i) {
            body += "<param>";
            body += params[i].toXml();
            body += "</param>";
        }
    }
    body += "</params></methodCall>\r\n";
    return body;
}

std::string Lower(std::string text)
{
    // Going through unsigned char keeps bytes of 0x80 and above out of tolower's undefined
    // negative range.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The declared body length, -1 when the header has none, -2 when it is unusable.
long ContentLength(const std::string& header)
{
    // The search runs on a lowercased copy, so any capitalisation matches. tolower keeps the
    // length, so the offset fits the original. The leading newline restricts the match to header
    // lines, and 16 is the length of the searched text.
    const std::string lower = Lower(header);
    const auto at = lower.find("\ncontent-length:");
    if (at == std::string::npos)
        return -1;
    const char* digits = header.c_str() + at + 16;
    while (*digits == ' ' || *digits == '\t')
        ++digits;
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return -2;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(digits, &end, 10);
    // Values above kMaxRpcAnswerBytes are refused as -2, which also keeps the cast to long in
    // range.
    return value > kMaxRpcAnswerBytes ? -2 : static_cast<long>(value);
}

// The server ends the connection after this answer.
bool ServerCloses(const std::string& header)
{
    const std::string lower = Lower(header);
    // An HTTP/1.0 status line counts as closing too.
    return lower.find("\nconnection: close") != std::string::npos || lower.compare(0, 8, "http/1.0") == 0;
}

RpcOutcome Outcome(RpcOutcome::Kind kind)
{
    RpcOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

} // namespace

RpcOutcome ParseRpcAnswer(const std::string& body, XmlRpc::XmlRpcValue& result)
{
    using XmlRpc::XmlRpcUtil;
    // The result is cleared first, so an answer refused before its value is parsed, or a fault,
    // leaves it empty.
    result.clear();
    if (!XmlWithinLimits(body, kMaxRpcAnswerBytes))
        return Outcome(RpcOutcome::Malformed);
    int offset = 0;
    if (!XmlRpcUtil::findTag("<methodResponse>", body, &offset))
        return Outcome(RpcOutcome::Malformed);
    // The fault check works on a copy of the offset, so the params parse below still starts right
    // after methodResponse.
    int faultOffset = offset;
    if (XmlRpcUtil::nextTagIs("<fault>", body, &faultOffset)) {
        XmlRpc::XmlRpcValue fault;
        if (!fault.fromXml(body, &faultOffset) || fault.getType() != XmlRpc::XmlRpcValue::TypeStruct
            || !fault.hasMember("faultCode") || fault["faultCode"].getType() != XmlRpc::XmlRpcValue::TypeInt)
            return Outcome(RpcOutcome::Malformed);
        RpcOutcome outcome = Outcome(RpcOutcome::Fault);
        outcome.faultCode = int(fault["faultCode"]);
        if (fault.hasMember("faultString") && fault["faultString"].getType() == XmlRpc::XmlRpcValue::TypeString)
            outcome.faultString = std::string(fault["faultString"]);
        return outcome;
    }
    if (!XmlRpcUtil::nextTagIs("<params>", body, &offset) || !XmlRpcUtil::nextTagIs("<param>", body, &offset)
        || !result.fromXml(body, &offset))
        return Outcome(RpcOutcome::Malformed);
    return Outcome(RpcOutcome::Ok);
}

RpcOutcome CallRpc(const std::string& host, int port, const std::string& method,
                   const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result, int timeoutMs)
{
    // Without keep-alive, Call always releases the connection after the answer.
    RpcConnection once(false);
    return once.Call(host, port, method, params, result, timeoutMs);
}

RpcConnection::~RpcConnection()
{
    Close();
}

void RpcConnection::Close()
{
    CloseSocket(m_fd);
}

void RpcConnection::Interrupt()
{
    std::lock_guard<std::mutex> guard(m_callMutex);
    // shutdown, not close, wakes the call's poll or recv while the descriptor stays with the call,
    // which then closes it through Release.
    if (m_callFd >= 0)
        ::shutdown(m_callFd, SHUT_RDWR);
}

void RpcConnection::EndCall()
{
    std::lock_guard<std::mutex> guard(m_callMutex);
    m_callFd = -1;
}

void RpcConnection::Release(int& fd)
{
    EndCall();
    CloseSocket(fd);
}

int RpcConnection::TakeOpen(const std::string& host, int port)
{
    int fd = -1;
    // The swap leaves m_fd at -1 whatever happens, so a call that fails never leaves a connection
    // behind.
    std::swap(fd, m_fd);
    if (fd < 0 || host != m_host || port != m_port) {
        CloseSocket(fd);
        return -1;
    }
    // Between calls the server sends nothing: anything readable is its end
    // of the connection (or bytes that belong to no call).
    pollfd p{fd, POLLIN, 0};
    // A nonzero result covers readable data, a hang-up and a poll error. In each case the socket
    // is closed and -1 is returned.
    if (::poll(&p, 1, 0) != 0)
        CloseSocket(fd);
    return fd;
}

RpcOutcome RpcConnection::Call(const std::string& host, int port, const std::string& method,
                               const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result, int timeoutMs)
{
    // The send and receive steps share this deadline. ConnectTcp measures its own timeoutMs from
    // when it starts.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool refused = false;
    int fd = TakeOpen(host, port);
    if (fd < 0)
        fd = ConnectTcp(host, port, timeoutMs, &refused);
    if (fd < 0)
        return Outcome(refused ? RpcOutcome::Refused : RpcOutcome::Unreachable);
    {
        // The descriptor is published before anything is sent, so Interrupt can reach the whole
        // exchange.
        std::lock_guard<std::mutex> guard(m_callMutex);
        m_callFd = fd;
    }

    const std::string body = RequestBody(method, params);
    std::string request = "POST /RPC2 HTTP/1.1\r\nUser-Agent: vqs510comm\r\nHost: " + host + ":"
                          + std::to_string(port) + "\r\nContent-Type: text/xml\r\nConnection: "
                          + (m_keepAlive ? "keep-alive" : "close") + "\r\n"
                          + "Content-length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    bool sendTimedOut = false;
    if (!SendAll(fd, request.data(), request.size(), deadline, &sendTimedOut)) {
        Release(fd);
        return Outcome(sendTimedOut ? RpcOutcome::TimedOut : RpcOutcome::Dropped);
    }

    std::string answer;
    std::size_t headerEnd = std::string::npos;
    long bodyLength = -1;
    bool serverCloses = false;
    char chunk[16384];
    for (;;) {
        if (headerEnd != std::string::npos && bodyLength >= 0
            && answer.size() >= headerEnd + static_cast<std::size_t>(bodyLength))
            break;
        const long got = ReceiveSome(fd, chunk, sizeof chunk, deadline);
        if (got < 0) {
            Release(fd);
            return Outcome(got == kTimedOut ? RpcOutcome::TimedOut : RpcOutcome::Dropped);
        }
        if (got == 0) {
            if (answer.empty()) {
                Release(fd);
                return Outcome(RpcOutcome::Dropped);
            }
            // End of stream before the header is complete, or before the declared length arrives,
            // means the answer was cut short.
            if (headerEnd == std::string::npos || bodyLength >= 0) {
                Release(fd);
                return Outcome(RpcOutcome::Malformed); // cut short
            }
            break; // no declared length: the answer ends with the connection
        }
        answer.append(chunk, static_cast<std::size_t>(got));
        if (answer.size() > kMaxRpcAnswerBytes) {
            Release(fd);
            return Outcome(RpcOutcome::Malformed);
        }
        if (headerEnd == std::string::npos) {
            const auto end = answer.find("\r\n\r\n");
            if (end == std::string::npos) {
                // A header still without its blank line after 64 KiB is refused rather than read
                // on.
                if (answer.size() > 65536) {
                    Release(fd);
                    return Outcome(RpcOutcome::Malformed);
                }
                continue;
            }
            headerEnd = end + 4;
            const std::string header = answer.substr(0, headerEnd);
            // The status line must start with HTTP/, and the first " 200" must lie before its
            // first line break.
            if (header.compare(0, 5, "HTTP/") != 0 || header.find(" 200") == std::string::npos
                || header.find(" 200") > header.find("\r\n")) {
                Release(fd);
                return Outcome(RpcOutcome::Malformed);
            }
            bodyLength = ContentLength(header);
            if (bodyLength == -2) {
                Release(fd);
                return Outcome(RpcOutcome::Malformed);
            }
            serverCloses = ServerCloses(header);
        }
    }
    // The whole answer and nothing more has arrived: the connection is ready
    // for the next call unless the server ends it or only its end marked the
    // answer's end.
    if (m_keepAlive && bodyLength >= 0 && !serverCloses
        && answer.size() == headerEnd + static_cast<std::size_t>(bodyLength)) {
        EndCall();
        // After the swap, fd holds the -1 that TakeOpen left in m_fd, so Release below only ends
        // the call.
        std::swap(fd, m_fd);
        m_host = host;
        m_port = port;
    }
    Release(fd);
    // Without Content-Length, everything after the header is the body.
    const std::size_t length = bodyLength >= 0 ? static_cast<std::size_t>(bodyLength) : answer.size() - headerEnd;
    const RpcOutcome outcome = ParseRpcAnswer(answer.substr(headerEnd, length), result);
    // The call's limit holds for the parse too: an answer that took the call
    // past its deadline counts as late, whatever it held.
    if (Clock::now() > deadline) {
        result.clear();
        return Outcome(RpcOutcome::TimedOut);
    }
    return outcome;
}

} // namespace sensorwire
