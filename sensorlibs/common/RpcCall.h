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

constexpr std::size_t kMaxRpcAnswerBytes = 96u * 1024u * 1024u;

// params: an array whose elements are the call's parameters (anything else: none).
RpcOutcome CallRpc(const std::string& host, int port, const std::string& method,
                   const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result, int timeoutMs);

// The body of a methodResponse: Ok with the value, Fault with code and text,
// or Malformed. Exposed for tests of bad answers.
RpcOutcome ParseRpcAnswer(const std::string& body, XmlRpc::XmlRpcValue& result);

} // namespace sensorwire
