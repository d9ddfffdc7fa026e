#pragma once
// Texts of the sensor's 8-bit code page (Latin-1) on the XML-RPC wire. The
// documents carry no encoding declaration, so their texts are UTF-8, as XML
// wants them; both ends turn them back into the same 8-bit bytes.

#include <xmlrpcpp/XmlRpcValue.h>

#include <string>

namespace sensorwire {

std::string CodePageToWire(const std::string& codePage);
// The 8-bit bytes of a wire text: a character beyond the code page becomes
// '?', and a byte that begins no UTF-8 character is taken as it came.
std::string WireToCodePage(const std::string& wire);

// Every text inside value, in its arrays and structs too.
void TextsToWire(XmlRpc::XmlRpcValue& value);
void TextsFromWire(XmlRpc::XmlRpcValue& value);

} // namespace sensorwire
