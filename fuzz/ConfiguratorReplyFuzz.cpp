// The configurator's XML-RPC client reads a reply body.

#include "TimedXmlRpcClient.h"

#include <cstddef>
#include <cstdint>

namespace {

// Derives from the client only to put a body into _response and call the protected parseResponse
// on it directly.
class ReplyReader : public pisetup::TimedXmlRpcClient {
public:
    ReplyReader() : TimedXmlRpcClient("127.0.0.1", 9) {}
    bool Read(const std::string& body, XmlRpc::XmlRpcValue& result)
    {
        _response = body;
        return parseResponse(result);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built once and reused for every input; each call replaces _response before parsing.
    static ReplyReader reader;
    XmlRpc::XmlRpcValue result;
    reader.Read(std::string(reinterpret_cast<const char*>(data), size), result);
    return 0;
}
