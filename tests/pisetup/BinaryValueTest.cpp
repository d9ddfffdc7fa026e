// Binary values of every length go to the sensor and back: the XML-RPC
// library puts a stray NUL into the base64 text of values whose length is a
// multiple of 54 bytes.

#include "LoopbackAddress.h"
#include "SimSensor.h"
#include "TimedXmlRpcClient.h"

#include <gtest/gtest.h>

TEST(BinaryValues, EveryLengthTravelsBothWays)
{
    sensorsim::SimOptions options;
    options.address = testsupport::TestLoopbackAddress().toStdString();
    options.detectionPort = -1;
    sensorsim::SimSensor sim(options);
    std::size_t received = 0;
    sim.AddMethod("test.Echo", [&](XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) {
        XmlRpc::XmlRpcValue::BinaryData data = params[0];
        received = data.size();
        result = params[0];
    });
    ASSERT_EQ(sim.Start(), 0);
    pisetup::TimedXmlRpcClient client(options.address.c_str(), sim.XmlRpcPort());
    for (const int length : {1, 53, 54, 55, 108, 162, 1080}) {
        std::string bytes(static_cast<std::size_t>(length), '\0');
        for (int i = 0; i < length; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<char>('A' + i % 26);
        XmlRpc::XmlRpcValue params;
        params[0] = XmlRpc::XmlRpcValue(bytes.data(), length);
        XmlRpc::XmlRpcValue result;
        ASSERT_TRUE(client.execute("test.Echo", params, result, 5.0)) << length;
        EXPECT_EQ(received, static_cast<std::size_t>(length));
        ASSERT_EQ(result.getType(), XmlRpc::XmlRpcValue::TypeBase64) << length;
        XmlRpc::XmlRpcValue::BinaryData back = result;
        EXPECT_EQ(std::string(back.begin(), back.end()), bytes) << length;
    }
    sim.Stop();
}
