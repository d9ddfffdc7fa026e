// One XML-RPC connection kept open from call to call: the library's calls
// share it, a connection the sensor has closed is replaced before the next
// request goes out, and a call that failed never leaves its late answer for
// the next one.

#include "SimFixture.h"

#include "RpcCall.h"

#include <string>

namespace {

XmlRpc::XmlRpcValue NoParams()
{
    XmlRpc::XmlRpcValue params;
    params.setSize(0);
    return params;
}

} // namespace

class RpcConnectionTest : public SimFixture {
protected:
    void SetUp() override {} // each test starts its sensor itself
};

TEST_F(RpcConnectionTest, TheLibrarysCallsShareOneConnectionUntilItDisconnects)
{
    StartSensor();
    ASSERT_EQ(ConnectLibrary(), 0);
    for (int i = 0; i < 10; ++i) {
        int laser = -1;
        ASSERT_EQ(GetLaser(&laser), 0);
    }
    char name[256] = {};
    ASSERT_EQ(GetSensorName(name), 0);
    EXPECT_EQ(sensor->OpenRpcConnectionCount(), 1);
    EXPECT_EQ(sensor->CallCount(sensorsim::VqsMethod("GetLaser")), 10);
    EXPECT_EQ(Disconnect(0), 0);
    EXPECT_TRUE(testsupport::WaitFor([&] { return sensor->OpenRpcConnectionCount() == 0; }))
        << "the connection ends with the disconnect";
}

TEST_F(RpcConnectionTest, AConnectionTheSensorClosedIsReplacedBeforeTheNextCall)
{
    StartSensor();
    const int port = sensor->XmlRpcPort();
    sensorwire::RpcConnection connection;
    XmlRpc::XmlRpcValue result;
    ASSERT_EQ(connection.Call(kAddress, port, "vqs.GetLaser", NoParams(), result, 2000).kind,
              sensorwire::RpcOutcome::Ok);
    ASSERT_TRUE(connection.IsOpen());

    // The sensor restarts on the same port: the kept connection is gone.
    sensor->Stop();
    sensorsim::SimOptions again;
    again.xmlRpcPort = port;
    StartSensor(again);
    const auto outcome = connection.Call(kAddress, port, "vqs.GetLaser", NoParams(), result, 2000);
    EXPECT_EQ(outcome.kind, sensorwire::RpcOutcome::Ok);
    EXPECT_EQ(sensor->CallCount(sensorsim::VqsMethod("GetLaser")), 1);
}

TEST_F(RpcConnectionTest, ACallThatTimedOutLeavesNoLateAnswerForTheNextCall)
{
    StartSensor();
    const int port = sensor->XmlRpcPort();
    sensorwire::RpcConnection connection;
    XmlRpc::XmlRpcValue result;
    sensor->ScriptDelay(sensorsim::VqsMethod("GetSensorName"), 400);
    EXPECT_EQ(connection.Call(kAddress, port, "vqs.GetSensorName", NoParams(), result, 100).kind,
              sensorwire::RpcOutcome::TimedOut);
    EXPECT_FALSE(connection.IsOpen()) << "a connection that may still bring an answer is not used again";

    ASSERT_EQ(connection.Call(kAddress, port, "vqs.GetLaser", NoParams(), result, 2000).kind,
              sensorwire::RpcOutcome::Ok);
    ASSERT_TRUE(result.hasMember("value"));
    EXPECT_EQ(result["value"].getType(), XmlRpc::XmlRpcValue::TypeInt) << "the laser's answer, not the late name";
}
