#pragma once
// One XML-RPC call over HTTP with a deadline: connect, send, read the whole
// answer, parse it. No hidden retry, so a dropped or hung call is seen as such.

#include <xmlrpcpp/XmlRpcValue.h>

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
RpcOutcome CallRpc(const std::string& host, int port, const std::string& method,
                   const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result, int timeoutMs);

// The body of a methodResponse: Ok with the value, Fault with code and text,
// or Malformed. Exposed for tests of bad answers.
RpcOutcome ParseRpcAnswer(const std::string& body, XmlRpc::XmlRpcValue& result);

} // namespace sensorwire
