/*
 * Tests the library's connection handling against the simulated sensor. It covers which Connect
 * results leave the library connected, a refused Disconnect, addresses refused before any traffic,
 * texts cut to their buffer, and connection loss. A lost connection is reported once as WM_USER
 * message 5000 to the sink. VqsConnectionTest only starts the sensor, so each of its tests
 * connects itself. VqsConnectionLossTest keeps SimFixture's SetUp and starts connected.
 */
#include "SimFixture.h"

#include "VqsResultCodes.h"
#include "VqsTuning.h"

#include <QTest>

#include <future>
#include <thread>

using sensorsim::VqsMethod;

class VqsConnectionTest : public SimFixture {
protected:
    void SetUp() override { StartSensor(); }
};

TEST_F(VqsConnectionTest, ConnectResultsThatMeanConnectedKeepTheTexts)
{
    // Besides 0, these three results still leave the library connected: the texts are filled and
    // GetSensorName succeeds. Disconnect ends each round, so the next Connect starts anew.
    for (int code : {0, -7002, -7003, -7004}) {
        SCOPED_TRACE(code);
        sensor->ScriptResult(VqsMethod("Connect"), code);
        EXPECT_EQ(ConnectLibrary(), code);
        EXPECT_EQ(connectedVersion, "4041");
        EXPECT_EQ(connectedType, "VQS510KL");
        char name[256] = {};
        EXPECT_EQ(GetSensorName(name), 0) << "connected";
        EXPECT_EQ(Disconnect(0), 0);
    }
}

TEST_F(VqsConnectionTest, ADisconnectTheSensorRefusesKeepsTheConnection)
{
    ASSERT_EQ(ConnectLibrary(), 0);
    // The sensor refuses the Disconnect; the library returns that code and keeps its session open.
    sensor->ScriptResult(VqsMethod("Disconnect"), vqs::kValueOutOfRange);
    EXPECT_EQ(Disconnect(0), vqs::kValueOutOfRange);
    int laser = -1;
    EXPECT_EQ(GetLaser(&laser), 0) << "still connected";
    EXPECT_EQ(sensor->OpenSessionCount(), 1);
    EXPECT_EQ(Disconnect(0), 0);
    // The session closes on the sensor's side some time after Disconnect returns, hence the wait.
    EXPECT_TRUE(testsupport::WaitFor([&] { return sensor->OpenSessionCount() == 0; }));
    EXPECT_EQ(GetLaser(&laser), vqs::kNotConnected);
}

TEST_F(VqsConnectionTest, OtherConnectResultsLeaveTheLibraryUnconnected)
{
    // These results leave both texts empty and open no session on the sensor.
    for (int code : {-7001, -7012, -150}) {
        SCOPED_TRACE(code);
        sensor->ScriptResult(VqsMethod("Connect"), code);
        EXPECT_EQ(ConnectLibrary(), code);
        EXPECT_EQ(connectedVersion, "");
        EXPECT_EQ(connectedType, "");
        int laser = 0;
        EXPECT_EQ(GetLaser(&laser), vqs::kNotConnected);
    }
    EXPECT_EQ(sensor->OpenSessionCount(), 0);
}

TEST_F(VqsConnectionTest, UnreachableAndForbiddenAddressesFailToConnect)
{
    char version[256] = {}, type[256] = {};
    // Nothing listens on port 1 of this address; the attempt is made and fails.
    EXPECT_EQ(Connect(&sink, "127.0.3.9", 1, version, type), vqs::kConnectFailed);
    // The guard of the test run refuses every address outside loopback before any traffic.
    EXPECT_EQ(Connect(&sink, "192.168.0.10", 50000, version, type), vqs::kAddressRefused);
    EXPECT_EQ(Connect(&sink, "not an address", 50000, version, type), vqs::kAddressRefused);
}

TEST_F(VqsConnectionTest, TypeTextIsCutToItsBuffer)
{
    // A 600-character type goes into a 300-byte buffer filled with 'x'. At most 255 characters and
    // a terminator may land in the first 256 bytes.
    sensor->UpdateState([](sensorsim::SimState& state) { state.sensorType = std::string(600, 'T'); });
    char version[256] = {};
    char type[300];
    std::memset(type, 'x', sizeof type);
    ASSERT_EQ(Connect(&sink, kAddress, sensor->XmlRpcPort(), version, type), 0);
    EXPECT_EQ(strnlen(type, 256), 255u);
    EXPECT_EQ(type[256], 'x') << "nothing written beyond 256 bytes";
}

class VqsConnectionLossTest : public SimFixture {};

TEST_F(VqsConnectionLossTest, SensorStopPostsConnectionLostOnce)
{
    sensor->Stop();
    // The loss arrives as message 5000 on the sink; the later wait makes sure no second one
    // follows.
    ASSERT_TRUE(testsupport::WaitFor([&] { return sink.Count(5000) == 1; }));
    int laser = 0;
    EXPECT_EQ(GetLaser(&laser), vqs::kNotConnected);
    QTest::qWait(300);
    EXPECT_EQ(sink.Count(5000), 1);
}

TEST_F(VqsConnectionLossTest, DroppedConnectionPostsConnectionLostOnce)
{
    sensor->DropConnections();
    ASSERT_TRUE(testsupport::WaitFor([&] { return sink.Count(5000) == 1; }));
    int laser = 0;
    EXPECT_EQ(GetLaser(&laser), vqs::kNotConnected);
    QTest::qWait(200);
    EXPECT_EQ(sink.Count(5000), 1);
}

TEST_F(VqsConnectionLossTest, CallWhoseConnectionIsDroppedFailsAndReportsTheLoss)
{
    // The sensor drops the connection during GetLaser. The call fails as not connected, leaves
    // laser untouched and reports the loss once.
    sensor->ScriptDrop(VqsMethod("GetLaser"));
    int laser = -1;
    EXPECT_EQ(GetLaser(&laser), vqs::kNotConnected);
    EXPECT_EQ(laser, -1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return sink.Count(5000) == 1; }));
    QTest::qWait(200);
    EXPECT_EQ(sink.Count(5000), 1);
}

TEST_F(VqsConnectionLossTest, ReconnectAfterLossReportsTheNextLossAgain)
{
    sensor->DropConnections();
    ASSERT_TRUE(testsupport::WaitFor([&] { return sink.Count(5000) == 1; }));
    // After a loss, the library's connections are closed and opened again; the next loss is
    // reported again, for a count of two.
    CloseAllConnections();
    ASSERT_EQ(ConnectLibrary(), 0);
    sensor->DropConnections();
    EXPECT_TRUE(testsupport::WaitFor([&] { return sink.Count(5000) == 2; }));
}

TEST_F(VqsConnectionLossTest, OrderlyDisconnectReportsNoLoss)
{
    int mode = -1;
    EXPECT_EQ(SetEditMode(&mode), 0);
    EXPECT_EQ(Disconnect(0), 0);
    // After an orderly Disconnect the sensor's edit mode is 0 again, and no loss is posted.
    EXPECT_EQ(sensor->State().editMode, 0);
    QTest::qWait(300);
    EXPECT_EQ(sink.Count(5000), 0);
    EXPECT_TRUE(testsupport::WaitFor([&] { return sensor->OpenSessionCount() == 0; }));
}

TEST_F(VqsConnectionLossTest, HungSensorGivesTimeOutInsteadOfBlocking)
{
    // Returns the earlier limit, which is put back before the second call so that later tests keep
    // it.
    const int previous = vqs::SetCallTimeoutMs(500);
    sensor->ScriptHang(VqsMethod("GetTrigger"));
    int mode = 0;
    EXPECT_EQ(GetTrigger(&mode), vqs::kCallTimedOut);
    sensor->ReleaseHang();
    vqs::SetCallTimeoutMs(previous);
    // Once the hang is released and the limit restored, the same call succeeds with the trigger
    // value the simulator holds.
    EXPECT_EQ(GetTrigger(&mode), 0);
    EXPECT_EQ(mode, 3);
}

TEST_F(VqsConnectionLossTest, DelayedAnswerWithinTheLimitSucceeds)
{
    sensor->ScriptDelay(VqsMethod("GetUnit"), 200);
    int unit = -1;
    EXPECT_EQ(GetUnit(&unit), 0);
    EXPECT_EQ(unit, 0);
}

TEST_F(VqsConnectionLossTest, ThreeThreadsAreServedOneAtATime)
{
    // The first call hangs on the sensor, and the other two start only after it has arrived there.
    // They must still be waiting 300 ms later. Once released, all three succeed and the sensor has
    // counted three calls.
    sensor->ScriptHang(VqsMethod("GetLaser"));
    auto call = [] {
        int value = 0;
        return GetLaser(&value);
    };
    auto first = std::async(std::launch::async, call);
    ASSERT_TRUE(testsupport::WaitFor([&] { return sensor->CallCount(VqsMethod("GetLaser")) == 1; }));
    auto second = std::async(std::launch::async, call);
    auto third = std::async(std::launch::async, call);
    QTest::qWait(300);
    // The other two wait for the library's lock; they have not reached the sensor.
    EXPECT_EQ(sensor->CallCount(VqsMethod("GetLaser")), 1);
    sensor->ReleaseHang();
    EXPECT_EQ(first.get(), 0);
    EXPECT_EQ(second.get(), 0);
    EXPECT_EQ(third.get(), 0);
    EXPECT_EQ(sensor->CallCount(VqsMethod("GetLaser")), 3);
}

TEST_F(VqsConnectionLossTest, ScriptedErrorIsReturnedAndTheOperationNotDone)
{
    // With -150 the laser keeps its value of 1. With -4002 below, it changes to 0 even though the
    // error code is returned.
    sensor->ScriptResult(VqsMethod("SetLaser"), -150);
    EXPECT_EQ(SetLaser(0), -150);
    EXPECT_EQ(sensor->State().laser, 1);
    sensor->ScriptResult(VqsMethod("SetLaser"), -4002); // a sensor state: done and reported
    EXPECT_EQ(SetLaser(0), -4002);
    EXPECT_EQ(sensor->State().laser, 0);
}
