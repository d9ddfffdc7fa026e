// Texts of the 8-bit code page on the XML-RPC wire and back.

#include "CodePageText.h"

#include <gtest/gtest.h>

using sensorwire::CodePageToWire;
using sensorwire::WireToCodePage;

// Each case runs both ways: the code-page bytes must become the given UTF-8 bytes, and those must
// turn back into the original bytes; 0x80 and 0xFF, the ends of the range above ASCII, take two
// bytes each on the wire.
TEST(CodePageText, LatinOneTravelsAsUtf8AndComesBackAsTheSameBytes)
{
    const struct {
        const char* what;
        std::string codePage;
        std::string wire;
    } cases[] = {
        {"plain ASCII", "Line 1 / gate 2", "Line 1 / gate 2"},
        {"u umlaut", "Pr\xFC" "fstand", "Pr\xC3\xBC" "fstand"},
        {"sharp s", "Stra\xDF" "e", "Stra\xC3\x9F" "e"},
        {"e acute", "Caf\xE9", "Caf\xC3\xA9"},
        {"the highest byte", "\xFF", "\xC3\xBF"},
        {"the first byte beyond ASCII", "\x80", "\xC2\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodePageToWire(c.codePage), c.wire) << c.what;
        EXPECT_EQ(WireToCodePage(c.wire), c.codePage) << c.what;
    }
}

// A valid UTF-8 character outside the code page becomes one '?', even one of four bytes, while
// bytes that form no valid UTF-8 are kept exactly as they came.
TEST(CodePageText, WhatTheCodePageCannotHoldOrIsNoUtf8)
{
    const struct {
        const char* what;
        std::string wire;
        std::string codePage;
    } cases[] = {
        {"euro sign, beyond the code page", "5 \xE2\x82\xAC", "5 ?"},
        {"a character of four bytes", "\xF0\x9F\x98\x80!", "?!"},
        {"a raw Latin-1 byte from an older peer", "Pr\xFC" "f", "Pr\xFC" "f"},
        {"a lead byte at the end", "ab\xC3", "ab\xC3"},
        {"an overlong form", "\xC0\x80", "\xC0\x80"},
        {"an encoded surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WireToCodePage(c.wire), c.codePage) << c.what;
}

// TextsToWire and TextsFromWire reach strings nested in members and array slots and leave the
// integer slot as it is.
TEST(CodePageText, EveryTextOfARecordIsConverted)
{
    XmlRpc::XmlRpcValue record;
    record["name"] = std::string("M\xFC" "hle");
    record["slots"][0] = std::string("\xC4");
    record["slots"][1] = 3;
    sensorwire::TextsToWire(record);
    EXPECT_EQ(std::string(record["name"]), "M\xC3\xBC" "hle");
    EXPECT_EQ(std::string(record["slots"][0]), "\xC3\x84");
    EXPECT_EQ(int(record["slots"][1]), 3);
    sensorwire::TextsFromWire(record);
    EXPECT_EQ(std::string(record["name"]), "M\xFC" "hle");
    EXPECT_EQ(std::string(record["slots"][0]), "\xC4");
}
