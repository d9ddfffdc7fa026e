#include "TimedXmlRpcClient.h"

#include <xmlrpcpp/XmlRpcUtil.h>

namespace pisetup {

using XmlRpc::XmlRpcUtil;
using XmlRpc::XmlRpcValue;

namespace {
// Clears the busy mark on every way out of a call.
struct BusyMark {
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
    dispatcher.removeSource(this);
    XmlRpcClient::close();
}

bool TimedXmlRpcClient::setupConnection()
{
    // The library registers the client with its own loop; every wait of this
    // client runs in the timed loop instead.
    const bool ready = XmlRpcClient::setupConnection();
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
    XmlRpcUtil::log(1, "XmlRpcClient::execute: method %s (_connectionState %d).", method,
                    static_cast<int>(_connectionState));
    if (_executing)
        return false;
    BusyMark busy(_executing);
    _sendAttempts = 0;
    _isFault = false;

    if (!setupConnection())
        return false;
    if (!generateRequest(method, params))
        return false;
    // A partial write consumes the request; the retry sends all of it again.
    const std::string request = _request;

    result.clear();
    dispatcher.timeout = timeout;
    if (dispatcher.work() == TimedXmlRpcDispatch::TimedOut && getKeepOpen()) {
        XmlRpcUtil::log(4, "XmlRpcClient::execute: re-trying connection");
        close();
        _eof = false;
        _request = request;
        if (!setupConnection())
            return false;
        dispatcher.timeout = timeout;
        if (dispatcher.work() == TimedXmlRpcDispatch::TimedOut)
            return false;
    }

    if (_connectionState != IDLE || !parseResponse(result))
        return false;
    XmlRpcUtil::log(1, "XmlRpcClient::execute: method %s completed.", method);
    _response = "";
    return true;
}

} // namespace pisetup
