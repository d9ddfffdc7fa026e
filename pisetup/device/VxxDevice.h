#pragma once
// One logged-on sensor of either family, as the connection manager sees it.
// Every operation blocks until the sensor has answered or the connection
// failed; a failure, a non-zero sensor status and a malformed reply all
// become a non-zero result.

#include "KLPXSettings.h"
#include "TimedXmlRpcClient.h"

#include <memory>
#include <string>

namespace pisetup {

class VxxDevice {
public:
    virtual ~VxxDevice();

    // Both families report the texts of their log-on and their port alike.
    virtual void getTypeAndFirmware(std::string& type, std::string& firmware);
    virtual void disconnectDevice() = 0;
    virtual int heartbeat() = 0;
    virtual int getKLPXSettings(KLPXSettings& settings) = 0;
    virtual int applyKLPXSettings(KLPXSettings& settings) = 0;
    virtual int getKLPXFormatString(std::string& text) = 0;
    virtual int applyKLPXFormatString(std::string& text) = 0;
    virtual int restartSensor() = 0;
    virtual int port();

    // Lowest firmware number the configurator accepts for this family.
    unsigned int MinimumFirmware;

protected:
    VxxDevice(unsigned int minimumFirmware, TimedXmlRpcClient* client, std::string type, std::string firmware,
              std::string localAddress, int xmlRpcPort);

    // Sends `method` without a time limit; true when a response arrived.
    bool call(const char* method, const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result);
    // Sends `method` with the local address as its one parameter.
    bool callWithLocalAddress(const char* method, XmlRpc::XmlRpcValue& result);
    // The keep-alive and restart answers: the int at result[0], else `otherwise`.
    static int statusOf(const XmlRpc::XmlRpcValue& result, int otherwise);
    int restartWith(const char* method);

    std::string type;
    std::string firmware;
    std::unique_ptr<TimedXmlRpcClient> client;
    std::string localAddress;
    int xmlRpcPort;
};

} // namespace pisetup
