// The sensor communication library reads a reply body and decodes it into
// each of its records, as its calls do.

#include "RpcCall.h"
#include "VqsWire.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace {

void Decode(const std::function<void()>& decode)
{
    try {
        decode();
    } catch (const XmlRpc::XmlRpcException&) {
        // a reply of the wrong shape is refused this way
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XmlRpc::XmlRpcValue reply;
    const std::string body(reinterpret_cast<const char*>(data), size);
    if (sensorwire::ParseRpcAnswer(body, reply).kind != sensorwire::RpcOutcome::Ok)
        return 0;
    using namespace sensorwire;
    Decode([&] { AsInt(Member(reply, "code")); });
    if (!reply.valid() || reply.getType() != XmlRpc::XmlRpcValue::TypeStruct || !reply.hasMember("value"))
        return 0;
    const XmlRpc::XmlRpcValue& value = reply["value"];
    Decode([&] { AsInt(value); });
    Decode([&] { AsDouble(value); });
    Decode([&] { AsString(value); });
    Decode([&] { ToFrontend(value); });
    Decode([&] { ToFilters(value); });
    Decode([&] { ToRanges(value); });
    Decode([&] { ToNetwork(value); });
    Decode([&] { ToSwitchPoints(value); });
    Decode([&] { ToRois(value, 128); });
    Decode([&] { ToTexts(value, 1024); });
    Decode([&] { ToBytes(value); });
    return 0;
}
