#pragma once
// Typed access to the elements of a sensor's reply. A sensor's reply is
// outside input: every element is checked for presence and type before it is
// read, so a short or odd reply becomes an error code, never a crash.

#include <xmlrpcpp/XmlRpcValue.h>

#include <string>
#include <vector>

namespace pisetup::rpc {

using XmlRpc::XmlRpcValue;

// Element `index` of an array reply when it exists and has `type`, else null.
const XmlRpcValue* Element(const XmlRpcValue& reply, int index, XmlRpcValue::Type type);

bool IntAt(const XmlRpcValue& reply, int index, int& value);
bool BoolAt(const XmlRpcValue& reply, int index, bool& value);
bool StringAt(const XmlRpcValue& reply, int index, std::string& value);
bool BytesAt(const XmlRpcValue& reply, int index, std::vector<char>& value);
// Number of elements of an array reply, 0 for anything else.
int ArraySize(const XmlRpcValue& reply);

// An empty parameter list.
XmlRpcValue NoParameters();
// Base64 data of `bytes`.
XmlRpcValue Bytes(const std::string& bytes);

} // namespace pisetup::rpc
