#include "SimSensor.h"
#include "TestEnvironment.h"
#include "flashup.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>

class FlashupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sensorsim::SimOptions options;
        options.address = "127.0.4.2";
        options.detectionPort = -1;
        sensor = std::make_unique<sensorsim::SimSensor>(options);
        ASSERT_EQ(sensor->Start(), 0);
        path = testsupport::FreshFolder("firmware") + "/vqs510.bin";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 70000; ++i)
            content.append(char(i * 7));
        file.write(content);
    }

    std::string Describe(int code)
    {
        char text[256] = {};
        EXPECT_EQ(flashup_strerror(code, text, 255), 0);
        return text;
    }

    std::unique_ptr<sensorsim::SimSensor> sensor;
    QString path;
    QByteArray content;
};

TEST_F(FlashupTest, FileReachesTheSensor)
{
    ASSERT_EQ(flashup_setfilename(path.toLatin1().constData()), 0);
    ASSERT_EQ(flashup_update("127.0.4.2", sensor->XmlRpcPort()), 0);
    const sensorsim::SimState state = sensor->State();
    EXPECT_EQ(state.firmwareUpdates, 1);
    ASSERT_EQ(state.lastFirmware.size(), std::size_t(content.size()));
    EXPECT_EQ(std::memcmp(state.lastFirmware.data(), content.constData(), state.lastFirmware.size()), 0);
}

TEST_F(FlashupTest, ScriptedFailureIsReturnedAndExplained)
{
    ASSERT_EQ(flashup_setfilename(path.toLatin1().constData()), 0);
    for (int code : {5, -3, 77}) {
        sensor->ScriptResult(sensorsim::kFirmwareUpdateMethod, code);
        EXPECT_EQ(flashup_update("127.0.4.2", sensor->XmlRpcPort()), code);
        EXPECT_FALSE(Describe(code).empty());
    }
    EXPECT_NE(Describe(77).find("77"), std::string::npos);
    EXPECT_EQ(sensor->State().firmwareUpdates, 0);
}

TEST_F(FlashupTest, UpdateErrors)
{
    ASSERT_EQ(flashup_setfilename(""), 0);
    EXPECT_EQ(flashup_update("127.0.4.2", sensor->XmlRpcPort()), flashup::kNoFile);
    ASSERT_EQ(flashup_setfilename((path + ".missing").toLatin1().constData()), 0);
    EXPECT_EQ(flashup_update("127.0.4.2", sensor->XmlRpcPort()), flashup::kFileUnreadable);
    ASSERT_EQ(flashup_setfilename(path.toLatin1().constData()), 0);
    EXPECT_EQ(flashup_update("192.168.100.1", 80), flashup::kAddressRefused);
    EXPECT_EQ(flashup_update("127.0.4.3", 1), flashup::kSensorUnreachable);
    EXPECT_EQ(flashup_update("127.0.4.2", 0), flashup::kInvalidArgument);
}

TEST_F(FlashupTest, DescriptionStaysWithinTheBuffer)
{
    char text[12];
    std::memset(text, 'x', sizeof text);
    ASSERT_EQ(flashup_strerror(flashup::kSensorUnreachable, text, 8), 0);
    EXPECT_EQ(std::strlen(text), 7u);
    EXPECT_EQ(text[8], 'x');
    EXPECT_EQ(flashup_strerror(1, nullptr, 10), flashup::kInvalidArgument);
}
