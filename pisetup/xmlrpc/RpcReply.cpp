/*
 * Reads typed elements of an XML-RPC array reply. Element checks the index against ArraySize and
 * then the element's type. Each typed reader copies the value only when Element found it and
 * returns whether it did, so the output is left untouched on a miss.
 */
#include "RpcReply.h"

namespace pisetup::rpc {

int ArraySize(const XmlRpcValue& reply)
{
    // A non-array reply counts as size 0, so every index fails the bound check in Element.
    return reply.getType() == XmlRpcValue::TypeArray ? reply.size() : 0;
}

const XmlRpcValue* Element(const XmlRpcValue& reply, int index, XmlRpcValue::Type type)
{
    if (index < 0 || index >= ArraySize(reply))
        return nullptr;
    const XmlRpcValue& element = reply[index];
    return element.getType() == type ? &element : nullptr;
}

bool IntAt(const XmlRpcValue& reply, int index, int& value)
{
    const XmlRpcValue* element = Element(reply, index, XmlRpcValue::TypeInt);
    if (element)
        value = static_cast<const int&>(*element);
    return element != nullptr;
}

bool BoolAt(const XmlRpcValue& reply, int index, bool& value)
{
    const XmlRpcValue* element = Element(reply, index, XmlRpcValue::TypeBoolean);
    if (element)
        value = static_cast<const bool&>(*element);
    return element != nullptr;
}

bool StringAt(const XmlRpcValue& reply, int index, std::string& value)
{
    const XmlRpcValue* element = Element(reply, index, XmlRpcValue::TypeString);
    if (element)
        value = static_cast<const std::string&>(*element);
    return element != nullptr;
}

bool BytesAt(const XmlRpcValue& reply, int index, std::vector<char>& value)
{
    const XmlRpcValue* element = Element(reply, index, XmlRpcValue::TypeBase64);
    if (element)
        value = static_cast<const XmlRpcValue::BinaryData&>(*element);
    return element != nullptr;
}

XmlRpcValue NoParameters()
{
    XmlRpcValue params;
    // setSize(0) turns the value into an empty array, so the call goes out with a parameter list
    // that has no members.
    params.setSize(0);
    return params;
}

XmlRpcValue Bytes(const std::string& bytes)
{
    // The base64 value is built from the string's bytes, embedded NULs included, with the size
    // cast to int.
    return XmlRpcValue(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
}

} // namespace pisetup::rpc
