#pragma once
// One logged-on sensor of either family, as the connection manager sees it.
// Every operation blocks until the sensor has answered, the connection
// failed or the sensor stayed silent past the call's limit; a failure, a
// non-zero sensor status and a malformed reply all become a non-zero result.
// Every call is bounded in time, so that a sensor switched off or cut off
// is told, never waited for; the log-off is bounded more tightly still, as
// it must not keep a closing window from closing.

#include "KLPXSettings.h"
#include "TimedXmlRpcClient.h"

#include <memory>
#include <optional>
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

    // Why the last applyKLPXSettings returned what it did, where the device
    // knows more than the number. A sensor that refuses a call answers a
    // fault with its own code (SensorFault); an answer that is no fault and
    // holds no status could not be read (MalformedReply).
    enum class ApplyRefusal {
        None,
        SensorStatus,
        SensorFault,
        CallFailed,
        MalformedReply,
        PortIsXmlRpcPort,
        PortOutOfRange
    };
    ApplyRefusal lastApplyRefusal() const { return applyRefusal; }
    // The sensor's code of the fault that refused the last write.
    int lastFaultCode() const { return faultCode; }

    // The settings the sensor holds as far as this device knows: the record
    // it last read, or last wrote whole. Unset before the first read and
    // after a write that may have left the sensor with part of a record.
    const std::optional<KLPXSettings>& settingsHeld() const { return held; }
    // The last settings write was refused after an earlier call of it had
    // changed the sensor, and the earlier values could not be put back.
    bool lastWritePartlyTaken() const { return partlyTaken; }
    // The sensor stayed silent on a call (or the program was asked to end
    // while it waited): nothing more is worth asking it, and nothing more is
    // sent to it; every later operation fails at once.
    bool lastCallUnanswered() const { return silent; }

    // Codes of a write refused before anything was sent, the same in both families.
    static constexpr int PortIsXmlRpcPortCode = 4;
    static constexpr int PortOutOfRangeCode = 5;

    // Each wait of every call, the keep-alive's as any other's; a silent
    // call is sent once more on a fresh connection before the sensor counts
    // as gone, so an operation ends within twice this.
    static constexpr double HeartbeatTimeLimit = 3.0;
    // The log-off's one wait: it is not sent again.
    static constexpr double LogOffTimeLimit = 0.8;

protected:
    VxxDevice(unsigned int minimumFirmware, TimedXmlRpcClient* client, std::string type, std::string firmware,
              std::string localAddress, int xmlRpcPort);

    // Sends `method`; true when a response arrived (a fault too, whose code
    // is noted). Nothing goes to a sensor that stayed silent before.
    bool call(const char* method, const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result);
    // Sends `method` with the local address as its one parameter.
    bool callWithLocalAddress(const char* method, XmlRpc::XmlRpcValue& result);
    // The log-off of either family; nothing is sent to a sensor that stayed
    // silent on the last call (or while the program was asked to end), since
    // nobody would read it.
    void logOffWith(const char* method);
    // The keep-alive and restart answers: the int at result[0], else `otherwise`.
    static int statusOf(const XmlRpc::XmlRpcValue& result, int otherwise);
    int restartWith(const char* method);
    // What a settings write must never send, whatever the family: the TCP/IP
    // port outside 1 to 65535 or on the sensor's own XML-RPC port. 0 when the
    // record may go out, else its code (and the refusal noted).
    int checkBeforeWriting(const KLPXSettings& settings);
    // Notes why a write ends with code, and passes the code on. An answer
    // that could not be read is the sensor's refusal when it was a fault.
    int refused(int code, ApplyRefusal why);

    ApplyRefusal applyRefusal = ApplyRefusal::None;
    std::optional<KLPXSettings> held;
    bool partlyTaken = false;

    std::string type;
    std::string firmware;
    std::unique_ptr<TimedXmlRpcClient> client;
    std::string localAddress;
    int xmlRpcPort;

private:
    // The fault code of the last call's answer, when it was a fault.
    std::optional<int> lastCallFault;
    int faultCode = 0;
    bool silent = false;
};

} // namespace pisetup
