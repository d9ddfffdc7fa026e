#pragma once
// A sensor of the 3D time-of-flight line (type texts beginning "VQS5").

#include "VxxDevice.h"

namespace pisetup {

class VQS5xxDevice : public VxxDevice {
public:
    static constexpr unsigned int FamilyMinimumFirmware = 4062;
    static constexpr int MaxSegmentCount = 450;

    VQS5xxDevice(TimedXmlRpcClient* client, std::string type, std::string firmware, std::string localAddress,
                 int xmlRpcPort);

    void disconnectDevice() override;
    int heartbeat() override;
    // 0 ok; 1 call failed; 4 sensor status not 0; 3 segment count check
    // failed; 2 an element of the wrong type or a segment text that is no list.
    int getKLPXSettings(KLPXSettings& settings) override;
    // 0 ok; 1 call failed or status not 0; 2 status not an int; and, sent
    // nothing: 4 the TCP port is the XML-RPC port, 5 it lies outside 1 to 65535.
    int applyKLPXSettings(KLPXSettings& settings) override;
    // 0 ok; 1 call failed or status not 0; 2 an element of the wrong type.
    int getKLPXFormatString(std::string& text) override;
    int applyKLPXFormatString(std::string& text) override;
    int restartSensor() override;

private:
    // The writes: 0 ok; 1 call failed or status not 0; 2 status not an int.
    int write(const char* method, const XmlRpc::XmlRpcValue& params);
};

} // namespace pisetup
