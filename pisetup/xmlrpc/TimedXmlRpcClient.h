#pragma once
// The library's XML-RPC client with a time-out per call. A call that meets a
// silent wait on its kept-open connection is sent once more on a fresh
// connection, since a sensor may have dropped the old one without a word;
// a second silent wait fails the call.

#include "TimedXmlRpcDispatch.h"

#include <xmlrpcpp/XmlRpcClient.h>
#include <xmlrpcpp/XmlRpcValue.h>

namespace pisetup {

class TimedXmlRpcClient : public XmlRpc::XmlRpcClient {
public:
    static constexpr double NoTimeLimit = -1.0;

    TimedXmlRpcClient(const char* host, int port, const char* uri = nullptr);
    ~TimedXmlRpcClient() override;

    // timeout in seconds bounds each wait for the sensor; negative: no limit.
    // True when a response was received and parsed into result (a fault too).
    bool execute(const char* method, const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result,
                 double timeout);
    // One wait of at most timeout seconds, no second try on a fresh
    // connection, and sent even while the program ends: a call whose only
    // use is to be polite on the way out (the log-off).
    bool executeOnce(const char* method, const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result,
                     double timeout);
    // The library's form: without a time limit.
    bool execute(const char* method, const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result);

    void close() override;

    int socketDescriptor() const { return getfd(); }
    // The last call failed because the sensor stayed silent for its
    // time-outs, or the program was asked to end while it waited. A call
    // not even sent because the program ends is not counted so.
    bool lastCallUnanswered() const { return unanswered; }

protected:
    bool setupConnection() override;
    // The library writes a NUL byte into the base64 text of a binary value
    // whose length is a multiple of 54 bytes, and its reader cuts a message at
    // the first NUL, so such a call would wait for ever. Requests go out
    // without the stray NUL, and replies are read by their length.
    bool generateRequest(const char* method, const XmlRpc::XmlRpcValue& params) override;
    bool readHeader() override;
    // Replies larger or nested deeper than any real one are refused unparsed:
    // the library's parser recurses per level and would overflow the stack.
    bool parseResponse(XmlRpc::XmlRpcValue& result) override;

private:
    enum class Tries { RetriedOnSilence, Once };
    bool timedCall(const char* method, const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result,
                   double timeout, Tries tries);
    bool run(const char* method, const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result, double timeout,
             Tries tries);

    TimedXmlRpcDispatch dispatcher;
    bool unanswered = false;
};

} // namespace pisetup
