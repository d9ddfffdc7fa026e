/*
 * Tests the cData sensor record. A new object must start zeroed, setters store values into
 * fixed-size fields and return a result, and whole records load and store back unchanged. Texts
 * are held in byte arrays and cut to their field size, and a field without a terminator is read
 * only up to its size. Loading the ranges block clears words 8 through 13 and clamps the product
 * and ROI counts.
 */
#include "cData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(cData, StartsAtZero)
{
    auto data = std::make_unique<cData>();
    EXPECT_EQ(data->ExposureTime1, 0);
    EXPECT_EQ(data->TriggerMode, 0);
    EXPECT_EQ(data->bNetworkDirty, 0);
    EXPECT_TRUE(data->FrameTimeCaption.isEmpty());
    EXPECT_TRUE(data->GetName().isEmpty());
    EXPECT_EQ(data->ProductCount(), 0);
    for (float v : data->ROIValues)
        EXPECT_EQ(v, 0.0f);
}

TEST(cData, Output1ModeDecidesTheAnalogFlag)
{
    cData data;
    // Modes 4 to 7 must set bAnalogOutput to 1 and every other mode sets it to 0. Before each call
    // the flag is set to the opposite value, so the test sees SetOutput1Mode change it.
    const struct { int mode; int analog; } cases[] = {{0, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 0}};
    for (const auto& c : cases) {
        data.SetAnalogOutput(1 - c.analog);
        EXPECT_EQ(data.SetOutput1Mode(static_cast<std::uint8_t>(c.mode)), 0);
        EXPECT_EQ(data.bAnalogOutput, c.analog) << c.mode;
        EXPECT_EQ(data.Output1Mode, c.mode);
    }
}

TEST(cData, TextsAreCutToTheirFieldsOnLatin1Bytes)
{
    cData data;
    const struct {
        int (cData::*set)(const QString&);
        QString (cData::*get)() const;
        int max;
    } fields[] = {
        {&cData::SetName, &cData::GetName, 31},
        {&cData::SetLocation, &cData::GetLocation, 63},
        {&cData::SetIPAddress, &cData::GetIPAddress, 15},
        {&cData::SetSubnetMask, &cData::GetSubnetMask, 15},
        {&cData::SetGateway, &cData::GetGateway, 15},
    };
    // One non-ASCII character followed by 99 x gives 100 characters, longer than every field. The
    // stored text must be the first max characters, for the name 31 of them, with the leading
    // character intact.
    const QString longText = QString::fromUtf8("\u00e4") + QString(99, QLatin1Char('x'));
    for (const auto& f : fields) {
        EXPECT_EQ((data.*f.set)(longText), 0);
        const QString stored = (data.*f.get)();
        EXPECT_EQ(stored, longText.left(f.max));
        (data.*f.set)(QStringLiteral("ab"));
        // After "ab" is written, nothing of the earlier, longer text may be read back.
        EXPECT_EQ((data.*f.get)(), QStringLiteral("ab")) << "a shorter text leaves no tail of the longer one";
    }
    // The first stored byte of Location is 'a' after "ab" was set.
    EXPECT_EQ(static_cast<unsigned char>(data.Identity.Location[0]), 'a');
}

TEST(cData, FieldsWithoutTerminatorAreReadWithinTheirSize)
{
    cData data;
    // Name is filled with 'n' over its whole size and has no terminator. GetName still returns
    // exactly 32 characters, so reading stops at the end of the field.
    std::memset(data.Identity.Name, 'n', sizeof data.Identity.Name);
    std::memset(data.Identity.Location, 'l', sizeof data.Identity.Location);
    EXPECT_EQ(data.GetName(), QString(32, QLatin1Char('n')));
    std::memset(data.SWVersion.Texts, 'v', sizeof data.SWVersion.Texts);
    // With every text slot filled with 'v', slot 7 reads 255 characters. Index 8 gives an empty
    // string, so it lies outside the texts.
    EXPECT_EQ(data.GetSWVersionText(7).size(), 255);
    EXPECT_TRUE(data.GetSWVersionText(8).isEmpty());
}

TEST(cData, RecordsRoundTrip)
{
    cData data;
    // The third value, 77, is the one later checked as Word2. No setter used here touches that
    // word.
    T_FrontendData fe{3, 1, 77, 1200, 300, 55, 40};
    data.LoadFrontendRecord(fe);
    T_FrontendData back{};
    data.GetFrontendRecord(&back);
    // Loading a record and getting it back must reproduce it byte for byte.
    EXPECT_EQ(std::memcmp(&fe, &back, sizeof fe), 0);
    data.SetExposureTime2(999);
    data.GetFrontendRecord(&back);
    EXPECT_EQ(back.ExposureTime2, 999);
    EXPECT_EQ(back.Word2, 77) << "pass-through words survive";

    T_SwitchPoints points{};
    points.Point1 = 12.5;
    points.Unit1 = 0;
    points.Point2 = 99.0;
    points.Unit2 = 1;
    data.LoadOut1Points(points);
    EXPECT_EQ(data.Out1Points.Unit1, 0);
    EXPECT_EQ(data.Out1Points.Unit2, 1);
    EXPECT_EQ(data.Out1Points.Point2, 99.0);

    T_NetworkParams net{};
    net.DHCP = 1;
    std::strcpy(net.IPAddress, "192.168.0.10");
    std::strcpy(net.MACAddress, "00:11:22:33:44:55");
    net.XMLRPCPort = 8080;
    data.LoadNetworkBlock(net);
    EXPECT_EQ(data.GetIPAddress(), QStringLiteral("192.168.0.10"));
    EXPECT_EQ(data.GetMACAddress(), QStringLiteral("00:11:22:33:44:55"));
    // Changing one field through a setter and reading the block back keeps the other loaded
    // fields, here DHCP.
    data.SetXMLRPCPort(9000);
    T_NetworkParams netBack{};
    data.GetNetworkBlock(&netBack);
    EXPECT_EQ(netBack.XMLRPCPort, 9000);
    EXPECT_EQ(netBack.DHCP, 1);
}

TEST(cData, RangesKeepWordsZeroToSevenAndFourteenOnAndBoundTheCounts)
{
    cData data;
    T_Ranges ranges{};
    for (int i = 0; i < kRangeWordCount; ++i)
        ranges.Words[i] = 100 + i;
    data.LoadRanges(ranges);
    for (int i = 0; i < kRangeWordCount; ++i)
        EXPECT_EQ(data.Ranges[i], (i >= 8 && i <= 13) ? 0 : 100 + i) << i;
    // 118 and 119 are the raw words at kRangeProductCount and kRangeMaxROICount, which are
    // therefore indexes 18 and 19.
    EXPECT_EQ(data.ProductCount(), 118);
    EXPECT_EQ(data.MaxROICount(), 119);

    // An oversized product count clamps to cData::kMaxProductCount. A ROI count of 5000 clamps to
    // 128, and a negative one clamps to 0.
    ranges.Words[kRangeProductCount] = 1 << 30;
    ranges.Words[kRangeMaxROICount] = 5000;
    data.LoadRanges(ranges);
    EXPECT_EQ(data.ProductCount(), cData::kMaxProductCount);
    EXPECT_EQ(data.MaxROICount(), 128);
    ranges.Words[kRangeMaxROICount] = -3;
    data.LoadRanges(ranges);
    EXPECT_EQ(data.MaxROICount(), 0);
}

TEST(cData, FlagSettersReturnTheStoredByte)
{
    cData data;
    // SetNetworkDirty and SetAnalogOutput return the byte they stored. SetMedianFilter(1) returns
    // 0, yet Filters.Median reads 1.
    EXPECT_EQ(data.SetNetworkDirty(1), 1);
    EXPECT_EQ(data.SetNetworkDirty(0), 0);
    EXPECT_EQ(data.SetAnalogOutput(1), 1);
    EXPECT_EQ(data.SetMedianFilter(1), 0);
    EXPECT_EQ(data.Filters.Median, 1);
}
