/*
 * Moves text between the sensor's 8-bit bytes and UTF-8. CodePageToWire turns each byte of 0x80 or
 * above into two UTF-8 bytes. WireToCodePage decodes only well-formed UTF-8 characters, through
 * DecodeOne, and copies every other byte unchanged. EachText walks an XmlRpcValue through its
 * arrays and structs and applies either conversion to every string in it.
 */
#include "CodePageText.h"

#include <functional>

namespace sensorwire {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at text[at] and its code
// point; 0 when none begins there.
std::size_t DecodeOne(const std::string& text, std::size_t at, char32_t& point)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(at + i)))
            return 0;
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    // UTF-16 surrogates and values above 0x10FFFF are refused, so their bytes are copied one by
    // one.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

void EachText(XmlRpc::XmlRpcValue& value, const std::function<std::string(const std::string&)>& change)
{
    switch (value.getType()) {
    case XmlRpc::XmlRpcValue::TypeString:
        value = change(static_cast<std::string&>(value));
        break;
    case XmlRpc::XmlRpcValue::TypeArray:
        for (int i = 0; i < value.size(); ++i)
            EachText(value[i], change);
        break;
    case XmlRpc::XmlRpcValue::TypeStruct:
        for (auto& member : value)
            EachText(member.second, change);
        break;
    default:
        break;
    }
}

} // namespace

std::string CodePageToWire(const std::string& codePage)
{
    std::string wire;
    wire.reserve(codePage.size());
    for (const char c : codePage) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            wire += c;
        } else {
            // Each byte of 0x80 or above becomes a two-byte character, for example 0xE9 becomes C3
            // A9, so the wire text is at most twice as long.
            wire += static_cast<char>(0xC0 | (byte >> 6));
            wire += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return wire;
}

std::string WireToCodePage(const std::string& wire)
{
    std::string codePage;
    codePage.reserve(wire.size());
    for (std::size_t at = 0; at < wire.size();) {
        char32_t point = 0;
        // ASCII bytes skip DecodeOne; length 0 then copies them unchanged, just like undecodable
        // bytes.
        const std::size_t length = static_cast<unsigned char>(wire[at]) < 0x80 ? 0 : DecodeOne(wire, at, point);
        if (length == 0) {
            codePage += wire[at];
            ++at;
            continue;
        }
        // A point above 0xFF has no code-page byte. For example, E2 82 AC decodes to 0x20AC and
        // becomes '?'.
        codePage += point <= 0xFF ? static_cast<char>(point) : '?';
        at += length;
    }
    return codePage;
}

void TextsToWire(XmlRpc::XmlRpcValue& value) { EachText(value, CodePageToWire); }
void TextsFromWire(XmlRpc::XmlRpcValue& value) { EachText(value, WireToCodePage); }

} // namespace sensorwire
