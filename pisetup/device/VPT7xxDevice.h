#pragma once
// A sensor of the 2D vision line (type texts beginning "VPT7"). Its settings
// come in several calls; it has no output format definition of its own.

#include "VxxDevice.h"

#include <functional>

namespace pisetup {

class VPT7xxDevice : public VxxDevice {
public:
    static constexpr unsigned int FamilyMinimumFirmware = 1041;
    static constexpr int MaxSegmentCount = 450;

    VPT7xxDevice(TimedXmlRpcClient* client, std::string type, std::string firmware, std::string localAddress,
                 int xmlRpcPort);

    void disconnectDevice() override;
    int heartbeat() override;
    // 0 ok; the sensor's own non-zero status; 2 a call failed; 3 a malformed reply.
    int getKLPXSettings(KLPXSettings& settings) override;
    // As the read, and, sent nothing: 4 when the TCP port is the sensor's
    // XML-RPC port, 5 when it lies outside 1 to 65535. A write whose port
    // or EtherNet/IP part is refused writes the interface and version that
    // the sensor held back (see lastWritePartlyTaken()).
    int applyKLPXSettings(KLPXSettings& settings) override;
    int getKLPXFormatString(std::string& text) override;
    int applyKLPXFormatString(std::string& text) override;
    int restartSensor() override;

private:
    // Runs operation; a malformed reply anywhere ends it with code 3.
    static int readingReplies(const std::function<int()>& operation);
    // Marks the record active, asks for the configuration list, then runs
    // operation, reading its replies as above.
    int settingsOperation(KLPXSettings& settings, const std::function<int()>& operation);
    int readSettings(KLPXSettings& settings);
    // The EtherNet/IP part into settings; on failure settings stay as they were.
    int readEthIpSettings(KLPXSettings& settings);
    static void fillEthIpDefaults(KLPXSettings& settings);
    static bool holdsEthIpDefaults(const KLPXSettings& settings);
    int writeSettings(KLPXSettings& settings);
    // The second call of a write: the TCP port or the EtherNet/IP part.
    int writeInterfaceSettings(const KLPXSettings& settings);
    // The parameters of "xmlSetKlpxConfig" for a record.
    static XmlRpc::XmlRpcValue configParameters(const KLPXSettings& settings);
    // After a refused second call: the interface and version the sensor
    // held go back to it; when they cannot, the write is partly taken.
    void putConfigBack(const KLPXSettings& written);
    // The status of "xmlGetConfigList"; 0 also when the call failed.
    int configListStatus();

    // The last read filled the EtherNet/IP part with defaults.
    bool ethIpFromDefaults = false;
};

} // namespace pisetup
