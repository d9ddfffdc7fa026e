/*
 * Extends the library client so each call waits in its own TimedXmlRpcDispatch, bounded per wait
 * and woken by the interruption pipe. timedCall marks the call as waiting and notes its span on
 * the timeline. run connects, sends, and drives the dispatcher, retrying once on a fresh
 * connection after a silent wait. The overrides strip stray NULs from requests, check the stated
 * reply length, and refuse oversized replies before parsing.
 */
#include "TimedXmlRpcClient.h"

#include "CallInterruption.h"
#include "CallTimeline.h"
#include "CallWait.h"

#include "XmlReplyLimits.h"

#include <xmlrpcpp/XmlRpcSocket.h>
#include <xmlrpcpp/XmlRpcUtil.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace pisetup {

using XmlRpc::XmlRpcUtil;
using XmlRpc::XmlRpcValue;

namespace {
// Clears the busy mark on every way out of a call.
struct BusyMark {
    // The flag is the client's _executing, so a second call started while one runs on this client
    // returns false at once.
    explicit BusyMark(bool& flag) : flag(flag) { flag = true; }
    ~BusyMark() { flag = false; }
    bool& flag;
};
} // namespace

TimedXmlRpcClient::TimedXmlRpcClient(const char* host, int port, const char* uri)
    : XmlRpcClient(host, port, uri)
{
}

TimedXmlRpcClient::~TimedXmlRpcClient()
{
    // The base destructor would only reach the base close().
    close();
}

void TimedXmlRpcClient::close()
{
    // The source leaves this client's dispatcher before the socket closes, so no entry is left
    // holding a closed descriptor.
    dispatcher.removeSource(this);
    XmlRpcClient::close();
}

bool TimedXmlRpcClient::setupConnection()
{
    // The library registers the client with its own loop; every wait of this
    // client runs in the timed loop instead.
    const bool ready = XmlRpcClient::setupConnection();
    // The client is taken out of the base loop _disp and put only in dispatcher, watched for
    // writing so the loop starts by sending the request. The earlier remove keeps a reused
    // connection from getting a second entry.
    _disp.removeSource(this);
    if (!ready)
        return false;
    dispatcher.removeSource(this);
    dispatcher.addSource(this, XmlRpc::XmlRpcDispatch::WritableEvent | XmlRpc::XmlRpcDispatch::Exception);
    return true;
}

bool TimedXmlRpcClient::execute(const char* method, const XmlRpcValue& params, XmlRpcValue& result)
{
    return execute(method, params, result, NoTimeLimit);
}

bool TimedXmlRpcClient::execute(const char* method, const XmlRpcValue& params, XmlRpcValue& result,
                                double timeout)
{
    return timedCall(method, params, result, timeout, Tries::RetriedOnSilence);
}

bool TimedXmlRpcClient::executeOnce(const char* method, const XmlRpcValue& params, XmlRpcValue& result,
                                    double timeout)
{
    return timedCall(method, params, result, timeout, Tries::Once);
}

bool TimedXmlRpcClient::timedCall(const char* method, const XmlRpcValue& params, XmlRpcValue& result,
                                  double timeout, Tries tries)
{
    const std::uint32_t started = MonotonicMilliseconds();
    bool answered = false;
    {
        detail::CallWaitMark waiting;
        answered = run(method, params, result, timeout, tries);
    }
    // The span covers the whole call, retry included, and NoteCall keeps it only if it lasted 250
    // ms or more.
    NoteCall(started, MonotonicMilliseconds());
    return answered;
}

bool TimedXmlRpcClient::run(const char* method, const XmlRpcValue& params, XmlRpcValue& result, double timeout,
                            Tries tries)
{
    XmlRpcUtil::log(1, "XmlRpcClient::execute: method %s (_connectionState %d).", method,
                    static_cast<int>(_connectionState));
    // A call refused here leaves unanswered as the last call set it.
    if (_executing)
        return false;
    BusyMark busy(_executing);
    _sendAttempts = 0;
    _isFault = false;
    unanswered = false;
    // Asked to end, even between two calls: nothing more goes out but the
    // log-off.
    const bool once = tries == Tries::Once;
    if (!once && CallsInterrupted())
        return false;
    dispatcher.watchesInterruption = !once;

    if (!setupConnection())
        return false;
    if (!generateRequest(method, params))
        return false;
    // A partial write consumes the request; the retry sends all of it again.
    const std::string request = _request;

    result.clear();
    dispatcher.timeout = timeout;
    int outcome = dispatcher.work();
    // Only a time-out retries, and only with keepOpen set and a call that may retry. The
    // connection is reopened, _eof cleared and the saved request restored, then the call waits
    // once more with the same per-wait limit. With timeout 5, that gives two silent 5 s waits
    // before the call fails.
    if (outcome == TimedXmlRpcDispatch::TimedOut && getKeepOpen() && !once) {
        XmlRpcUtil::log(4, "XmlRpcClient::execute: re-trying connection");
        close();
        _eof = false;
        _request = request;
        if (!setupConnection())
            return false;
        dispatcher.timeout = timeout;
        outcome = dispatcher.work();
    }
    if (outcome == TimedXmlRpcDispatch::TimedOut) {
        unanswered = true;
        return false;
    }
    if (outcome == TimedXmlRpcDispatch::Interrupted) {
        // Half a request on the wire is of no use to anybody.
        unanswered = true;
        close();
        return false;
    }

    if (_connectionState != IDLE || !parseResponse(result))
        return false;
    XmlRpcUtil::log(1, "XmlRpcClient::execute: method %s completed.", method);
    _response = "";
    return true;
}

bool TimedXmlRpcClient::generateRequest(const char* method, const XmlRpc::XmlRpcValue& params)
{
    if (!XmlRpcClient::generateRequest(method, params))
        return false;
    // A request is rebuilt only when it has both a header end and a NUL. The body loses every NUL
    // and gets a new header whose length matches the shortened body.
    const std::size_t bodyStart = _request.find("\r\n\r\n");
    if (bodyStart == std::string::npos || _request.find('\0') == std::string::npos)
        return true;
    std::string body = _request.substr(bodyStart + 4);
    body.erase(std::remove(body.begin(), body.end(), '\0'), body.end());
    _request = generateHeader(body.size()) + body;
    return true;
}

bool TimedXmlRpcClient::readHeader()
{
    if (!XmlRpc::XmlRpcSocket::nbRead(getfd(), _header, &_eof) || (_eof && _header.empty())) {
        // A kept-open connection that the sensor closed meanwhile: once more on a new one.
        if (getKeepOpen() && _header.empty() && _sendAttempts++ == 0) {
            XmlRpc::XmlRpcSource::close();
            _connectionState = NO_CONNECTION;
            _eof = false;
            return setupConnection();
        }
        close();
        return false;
    }
    std::size_t bodyStart = _header.find("\r\n\r\n");
    std::size_t separator = 4;
    if (bodyStart == std::string::npos) {
        bodyStart = _header.find("\n\n");
        separator = 2;
    }
    if (bodyStart == std::string::npos) {
        if (_eof) {
            close();
            return false;
        }
        return true; // the header is not complete yet
    }
    std::string head = _header.substr(0, bodyStart);
    // Lowercasing lets the field match in any case; 16 is the length of "content-length: ".
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t lengthAt = head.find("content-length: ");
    // strtoll, not atoi: a stated length past the int range is refused, not undefined.
    const long long stated = lengthAt == std::string::npos ? 0 : std::strtoll(head.c_str() + lengthAt + 16, nullptr, 10);
    // A missing field reads as 0 and is refused like a negative one. A length above kMaxReplyBytes
    // is refused before any of the body is read.
    if (stated <= 0 || static_cast<unsigned long long>(stated) > sensorwire::kMaxReplyBytes) {
        close();
        return false;
    }
    _contentLength = static_cast<int>(stated);
    // Body bytes read together with the header already start the response.
    _response = _header.substr(bodyStart + separator);
    _header.clear();
    _connectionState = READ_RESPONSE;
    return true;
}

bool TimedXmlRpcClient::parseResponse(XmlRpc::XmlRpcValue& result)
{
    if (!sensorwire::XmlWithinLimits(_response)) {
        XmlRpcUtil::error("Error in XmlRpcClient::parseResponse: the reply is too large or nested too deep.");
        _response.clear();
        return false;
    }
    return XmlRpcClient::parseResponse(result);
}

} // namespace pisetup
